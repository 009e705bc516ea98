#include "mainwindow/program.h"

namespace vantrel::mainwindow {

Program::Program(form::Dialogs& dialogs, ProgramEnvironment env) : dialogs_(dialogs), env_(std::move(env)) {
    form_.screenWidth = env_.screenWidth;
    form_.screenHeight = env_.screenHeight;
}

Program::~Program() = default;

void Program::start() {
    for (int i = 0; i < chain_.MaxStages; ++i) {
        core::initStageSpec(chain_, i);
        core::initStageDevice(chain_, i);
    }
}

}  // namespace vantrel::mainwindow
