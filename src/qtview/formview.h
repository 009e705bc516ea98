#pragma once
// Binds a form-model window to real Qt widgets: one widget per control, placed from its twips, kept in
// step with the model, and the user's keys, clicks and focus moves handed back to the model.
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "form/control.h"
#include "form/form.h"

class QCompleter;

namespace vantrel::form {
class Dialogs;
}

namespace vantrel::qtview {

inline constexpr int TwipsPerPixel = 15;
inline int toPixels(form::Twips t) { return t / TwipsPerPixel; }

// The designed window frame: 3-pixel borders and a 25-pixel caption bar (90 by 465 twips).
inline constexpr int DesignedFrameWidth = 6;
inline constexpr int DesignedFrameHeight = 31;

// Resolves a picture key of a PictureBox or Image control to a pixmap (empty: no picture).
using PictureResolver = std::function<QPixmap(const std::string& key, QSize size)>;

// The Qt font that draws a designed font (its size in points at 96 DPI becomes a pixel size).
QFont toQFont(const form::FontSpec& f);

// A QColor for a program colour; system colours take their palette role.
QColor toQColor(form::Color c);

class ControlBinder;

class FormView : public QObject, public form::ControlView {
public:
    // Builds the widgets of every control of the form; `dialogs` reports a run-time error that a handler
    // let through (none reaches the event loop).
    // `window`, when given, is the widget that shows the form itself (a dialog of a WindowHost, owned by
    // whoever made it); otherwise the view makes a top-level widget of its own, which it owns and deletes.
    // The form must outlive the view.
    explicit FormView(form::Form& form, form::Dialogs& dialogs, QWidget* window = nullptr);

    // Called when code shows or hides the form itself (a host closes its dialog on a hide).
    std::function<void(bool visible)> onFormVisibility;
    ~FormView() override;

    QWidget* window() const { return window_; }
    // Border and caption that a window whose designed size includes them is given, in pixels (empty for
    // other windows and for forms shown inside another widget): the client widget is that much smaller.
    QSize windowFrame() const { return frame_; }
    // The widget that shows a control (nullptr if none). The widgets of controls hidden since the view was
    // made are made when they are first shown, or here when asked for.
    QWidget* widgetFor(const form::Control& control) const;
    form::Control* controlFor(const QObject* widget) const;
    void setPictureResolver(PictureResolver resolver);
    // The widget that holds the form's own controls when that is not the window (a menu bar's window
    // moves them into an area below the bar); widgets made later go there too.
    void setClientArea(QWidget* area) { clientArea_ = area; }

    // After the window's first frame, makes the widgets of the controls not shown so far, a few at a time
    // while the program waits for the user, so that showing them later (more stages, another tab) costs
    // only the showing. The model sees nothing of it.
    void makeRemainingWidgetsWhenIdle();
    // Runs the task once in the program's idle time after the window's first frame (soon, if that frame has
    // been painted): the program's own work ahead of the user. Nothing before the first frame.
    void whenIdleAfterFirstFrame(std::function<void()> task);
    // True until every control has its widget, once asked to make them.
    bool makingRemainingWidgets() const {
        return idleMaking_ != IdleMaking::Off && idleNext_ < order_.size();
    }

    // True while the view writes widgets from the model: focus and edit signals are then ignored.
    bool syncing() const { return syncDepth_ > 0; }

    // Runs a forwarded user action, then brings the Qt focus to the model's. This is where a user's action
    // ends: a failure of any kind is absorbed and reported in one critical message box.
    void guard(const std::function<void()>& action);
    // The same catching and reporting without the focus step (for selection moves, which change no focus).
    void absorb(const std::function<void()>& action);

    void controlChanged(form::Control& control, form::Property what) override;
    // While the form's updates are held, changes are collected and drawn once, from the final state, when
    // the hold ends.
    void updatesHeld(bool held) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ControlBinder;
    struct SyncGuard {
        FormView& v;
        explicit SyncGuard(FormView& view) : v(view) { ++v.syncDepth_; }
        ~SyncGuard() { --v.syncDepth_; }
    };
    QWidget* createWidget(form::Control& c, QWidget* parent);
    // Makes the widgets of the controls that can be shown, once.
    void ensureBuilt();
    // Visible, and so is every container around it (the form itself aside).
    bool shownInModel(const form::Control& c) const;
    // The control's widget if it has one yet.
    QWidget* existingWidget(const form::Control& c) const;
    // Makes a control's widget (and its containers') from the model's current state, stacked among its
    // siblings where it would have been had it been made with them.
    QWidget* materialize(form::Control& c);
    // Makes the widgets of the controls inside a container that can now be shown.
    void materializeShownWithin(form::Control& container);
    // One slice of the remaining widgets (a few milliseconds), then the next slice queued.
    void startMakingRemainingWidgets();
    void makeSomeRemainingWidgets();
    QWidget* parentWidgetFor(form::Control& c);
    void syncAll(form::Control& c);
    void syncFocusFromModel();
    // Shows a box's or editable combo's selection while it has the model's focus, and none otherwise.
    void showSelection(form::Control& c);
    void applyColors(form::Control& c, QWidget* w);
    // Applies a property again to the controls inside a container, at any depth (after the container's font
    // or colours, which they may inherit, changed).
    void reapplyToContained(form::Control& container, form::Property what);
    // A picture is drawn when its widget can be seen; until then it waits (marked) and is drawn when its
    // widget is shown or comes into view.
    void applyPicture(form::Control& c, QWidget* w);
    void drawPicture(form::Control& c, QWidget* w);
    // The resolver's picture for a key at a size, drawn once and kept.
    QPixmap resolvedPicture(const std::string& key, QSize size);
    void drawPicturesComingIntoView();
    void picturesMayComeIntoView(form::Control& moved);
    // False when the widget cannot be seen in its window: hidden, or outside the box of a container.
    bool inView(QWidget* w) const;
    bool handleKey(form::Control& c, QKeyEvent* e);
    // Tells the form how much the window system's frame adds around its size (outerFrameWidth, -Height).
    void noteWindowFrame();
    // Gives the form the available area of the monitor that shows the window, when it is not the primary one.
    void followWindowScreen();
    void applyChange(form::Control& c, form::Property what);
    void applyHeldChanges();
    // Holds Qt's enter and leave events back while a batch of widgets is shown (see the constructor).
    class QuietShows {
    public:
        QuietShows(FormView& view, int shows);
        ~QuietShows();
        QuietShows(const QuietShows&) = delete;
        QuietShows& operator=(const QuietShows&) = delete;

    private:
        QWidget* grabber_ = nullptr;
    };
    static constexpr int QuietShowsFrom = 8;
    // Delivers the first updates that widgets just shown have queued, so that they join the repaint
    // already queued instead of following it.
    void takeInFirstUpdates();
    // A chart is drawn only when it can be seen: a change marks it, and it is drawn once after the user's
    // action (when shown) or when its widget is shown.
    void chartChanged(form::Control& chart);
    void drawPendingCharts();
    void drawChartIfPending(form::Control& chart);

    form::Form& form_;
    form::Dialogs& dialogs_;
    QWidget* window_ = nullptr;
    QPointer<QWidget> clientArea_;
    std::map<const form::Control*, QPointer<QWidget>> widgets_;
    // The form's controls, containers before what they hold: the order their widgets stack in.
    std::vector<form::Control*> order_;
    std::map<const form::Control*, int> rank_;
    std::map<const QObject*, form::Control*> controls_;
    PictureResolver pictures_;
    std::map<std::tuple<std::string, int, int>, QPixmap> drawnPictures_;
    int syncDepth_ = 0;
    QSize frame_{0, 0};
    // The screen area the form was given (twips), kept while the window is on another monitor.
    std::optional<QRect> givenScreen_;
    // The control whose widget shows its selection (the model's focus as last seen).
    form::Control* selectionShownIn_ = nullptr;
    // A mouse press gave the focus to this control's box: that press must not move the caret.
    form::Control* clickFocused_ = nullptr;
    bool swallowingClick_ = false;
    bool held_ = false;
    // Changed properties (bits by Property) of each control changed while held.
    std::map<form::Control*, unsigned> heldChanges_;
    std::set<form::Control*> pendingCharts_;
    std::set<form::Control*> pendingPictures_;
    bool built_ = false;
    // While the widgets are first made every picture waits.
    bool building_ = false;
    // While held changes are applied, pictures that may have come into view are looked for once, at the end.
    bool applyingHeld_ = false;
    bool picturesMayHaveMoved_ = false;
    bool chartDrawQueued_ = false;
    // The remaining widgets: asked for, waiting for the first frame, being made (from order_[idleNext_]).
    enum class IdleMaking { Off, AfterFirstFrame, Running } idleMaking_ = IdleMaking::Off;
    std::size_t idleNext_ = 0;
    bool firstFramePainted_ = false;
    std::vector<std::function<void()>> afterFirstFrame_;  // tasks waiting for the first frame
    void startTasksAfterFirstFrame();
    // While a container's colours or font are applied again to everything it holds.
    int reapplying_ = 0;
    // Lent to each new editable combo's line edit while it is set up, so that no completer is made for it.
    QCompleter* noCompleter_ = nullptr;
    // Holds the mouse grab while a batch of widgets is shown; never shown itself.
    std::unique_ptr<QWidget> showGrabber_;
    // The window the view made itself (none when it was given one); declared last, deleted first.
    std::unique_ptr<QWidget> ownWindow_;
};

// A placeholder picture: the key's text on a plain background (stands in for missing picture files).
QPixmap placeholderPicture(const std::string& key, QSize size);

}  // namespace vantrel::qtview
