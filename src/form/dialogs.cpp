/*
 * Maps each message-box result to the caption its button shows; a value outside the seven listed
 * results falls through to an empty string.
 */
#include "form/dialogs.h"

namespace vantrel::form {

std::string buttonCaption(MsgBoxResult r) {
    switch (r) {
        case MsgBoxResult::OK: return "OK";
        case MsgBoxResult::Cancel: return "Cancel";
        case MsgBoxResult::Abort: return "Abort";
        case MsgBoxResult::Retry: return "Retry";
        case MsgBoxResult::Ignore: return "Ignore";
        case MsgBoxResult::Yes: return "Yes";
        case MsgBoxResult::No: return "No";
    }
    return "";
}

}  // namespace vantrel::form
