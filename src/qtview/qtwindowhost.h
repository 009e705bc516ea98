#pragma once
// The WindowHost of the Qt program: each hosted form is shown in a dialog of its own, modal or not. The
// hosted forms must outlive their dialogs: those under the main window go with the main window's view,
// the others with the host.
#include <map>
#include <memory>
#include <vector>

#include <QPointer>

#include "form/dialogs.h"
#include "form/windowhost.h"
#include "qtview/formview.h"

namespace vantrel::qtview {

class HostedWindow;

class QtWindowHost : public form::WindowHost {
public:
    // pictures: how the hosted forms' pictures are drawn (the program's: pictureFileOrSymbol).
    QtWindowHost(form::Dialogs& dialogs, PictureResolver pictures);
    ~QtWindowHost() override;
    // The view of the main window, whose widget owns the dialogs made from then on.
    void setMainView(FormView* main) { main_ = main; }

    void showModal(form::Form& window, form::Form* owner) override;
    void showModeless(form::Form& window, form::Form* owner) override;
    // The dialog that shows a hosted form (nullptr if it was never shown).
    QWidget* dialogFor(const form::Form& window) const;
    // The widget that shows a hosted form's client area (below its menu bar, if it has one).
    QWidget* clientAreaFor(const form::Form& window) const;

private:
    HostedWindow& hosted(form::Form& window, form::Form* owner);
    form::Dialogs& dialogs_;
    FormView* main_ = nullptr;
    PictureResolver pictures_;
    // The dialog of each form shown; the main window owns those made under it, unowned_ the others.
    std::map<const form::Form*, QPointer<HostedWindow>> windows_;
    std::vector<std::unique_ptr<HostedWindow>> unowned_;
};

}  // namespace vantrel::qtview
