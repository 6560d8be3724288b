#pragma once

#include "sdk/cell.h"
#include "sdk/geometry.h"
#include "sdk/ids/text_ids.h"
#include "sdk/module.h"
#include "sdk/plain_types.h"
#include "sdk/printf_format.h"

namespace orvandel {

class IActor;

/// How a text is presented.
enum class RemindMode : int32_t { kDefault = 0, kQuestion = 1, kWarning = 3, kGain = 4, kHint = 6, kOffer = 7 };

/// Receives the answer to a question, with the two cells that it was about.
using AnswerCallback = void (*)(bool accepted, Cell source, Cell target);

/// Shows the player the texts of the client's data. A format lists the values to fill in, separated by blanks. Some
/// texts are questions: their answer arrives as event (3900, 2), with the text id in p1 and 1 for yes in p2.
class IRemindSystem : public IModule {
public:
    virtual void ShowMessage(TextId text, int32_t flags = 0) = 0;
    ORVANDEL_PRINTF(4, 5) virtual void ShowText(RemindMode mode, TextId text, const char* format, ...) = 0;
    /// A question whose answer also carries the cell, in p3 and p4.
    ORVANDEL_PRINTF(5, 6) virtual void Ask(RemindMode mode, TextId text, Cell cell, const char* format, ...) = 0;
    /// A question whose answer goes to `callback`, and raises no event.
    ORVANDEL_PRINTF(7, 8)
    virtual void AskWithCallback(RemindMode mode, TextId text, AnswerCallback callback, Cell source, Cell target,
                                 const char* format, ...) = 0;
    /// A number that rises from an actor.
    virtual void ShowFloatingValue(int32_t kind, int32_t amount, Point position, IActor* actor) = 0;
    virtual void SetShown(bool shown) = 0;

protected:
    ~IRemindSystem() = default;
};

}  // namespace orvandel
