#include "qtview/qtwindowhost.h"

#include <QCloseEvent>
#include <QDialog>

#include "qtview/menubinder.h"

namespace vantrel::qtview {

// A dialog showing one form; closing it by the title bar or Escape asks the form (QueryUnload).
class HostedWindow : public QDialog {
public:
    HostedWindow(form::Form& form, form::Dialogs& dialogs, QWidget* owner)
        : QDialog(owner), form_(form), view_(form, dialogs, this, this) {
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

QtWindowHost::QtWindowHost(form::Dialogs& dialogs) : dialogs_(dialogs) {}

QtWindowHost::~QtWindowHost() = default;

HostedWindow& QtWindowHost::hosted(form::Form& window, form::Form*) {
    auto& slot = windows_[&window];
    if (!slot) {
        slot = std::make_unique<HostedWindow>(window, dialogs_, main_ ? main_->window() : nullptr);
        if (pictures_) slot->view().setPictureResolver(pictures_);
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
    return it == windows_.end() ? nullptr : it->second->clientArea();
}

QWidget* QtWindowHost::dialogFor(const form::Form& window) const {
    auto it = windows_.find(&window);
    return it == windows_.end() ? nullptr : static_cast<QWidget*>(it->second.get());
}

}  // namespace vantrel::qtview
