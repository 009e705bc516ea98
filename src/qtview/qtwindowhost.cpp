#include "qtview/qtwindowhost.h"

#include <QCloseEvent>
#include <QDialog>

#include "qtview/menubinder.h"

namespace vantrel::qtview {

// A dialog showing one form; closing it by the title bar or Escape asks the form (QueryUnload).
class HostedWindow : public QDialog {
public:
    HostedWindow(form::Form& form, form::Dialogs& dialogs, QWidget* owner)
        : QDialog(owner), form_(form), view_(form, dialogs, this) {
        setWindowTitle(QString::fromStdString(form.caption()));
        view_.onFormVisibility = [this](bool visible) {
            if (!visible && isVisible()) done(QDialog::Accepted);
        };
        // A window with a menu (the picture viewer's Print) gets its menu bar.
        if (MenuBinder::hasMenus(form)) menus_ = std::make_unique<MenuBinder>(view_, form, false);
    }
    FormView& view() { return view_; }
    QWidget* clientArea() { return menus_ ? menus_->clientArea() : this; }

protected:
    void closeEvent(QCloseEvent* e) override {
        if (!form_.visible()) return QDialog::closeEvent(e);
        bool closed = false;
        view_.guard([&] { closed = form_.userClose(); });
        if (!closed) e->ignore();
    }
    void reject() override {
        if (!form_.visible()) return QDialog::reject();
        view_.guard([&] { form_.userClose(); });
    }

private:
    form::Form& form_;
    FormView view_;
    std::unique_ptr<MenuBinder> menus_;
};

QtWindowHost::QtWindowHost(form::Dialogs& dialogs, PictureResolver pictures)
    : dialogs_(dialogs), pictures_(std::move(pictures)) {}

QtWindowHost::~QtWindowHost() = default;

HostedWindow& QtWindowHost::hosted(form::Form& window, form::Form*) {
    QPointer<HostedWindow>& slot = windows_[&window];
    if (!slot) {
        // The main window, when there is one, owns its dialogs (they stay above it and go with it);
        // otherwise the host owns them.
        QWidget* owner = main_ ? main_->window() : nullptr;
        auto dialog = std::make_unique<HostedWindow>(window, dialogs_, owner);
        dialog->view().setPictureResolver(pictures_);
        slot = dialog.get();
        if (owner)
            dialog.release();
        else
            unowned_.push_back(std::move(dialog));
    }
    return *slot;
}

void QtWindowHost::showModal(form::Form& window, form::Form* owner) {
    HostedWindow& w = hosted(window, owner);
    w.view().guard([&] { window.load(); });
    window.setVisible(true);
    if (!window.visible()) return;  // Load closed it again
    w.setModal(true);
    w.exec();
    if (window.visible()) window.unload();
}

void QtWindowHost::showModeless(form::Form& window, form::Form* owner) {
    HostedWindow& w = hosted(window, owner);
    w.view().guard([&] { window.load(); });
    window.setVisible(true);
    if (!window.visible()) return;
    w.setModal(false);
    w.show();
    w.raise();
    w.activateWindow();
}

QWidget* QtWindowHost::clientAreaFor(const form::Form& window) const {
    auto it = windows_.find(&window);
    return it == windows_.end() || !it->second ? nullptr : it->second->clientArea();
}

QWidget* QtWindowHost::dialogFor(const form::Form& window) const {
    auto it = windows_.find(&window);
    return it == windows_.end() ? nullptr : static_cast<QWidget*>(it->second.data());
}

}  // namespace vantrel::qtview
