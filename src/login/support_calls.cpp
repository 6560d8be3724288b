#include "login/support_calls.h"

namespace orvandel::login {

SupportCalls& Support() {
    static SupportCalls calls;
    return calls;
}

}  // namespace orvandel::login
