#include "platform/ntlm.h"

namespace orvandel::platform {

std::unique_ptr<NtlmHandshake> NtlmHandshake::Start(const std::string& /*user*/, const std::string& /*password*/,
                                                    const std::string& /*domain*/) {
    return nullptr;
}

}  // namespace orvandel::platform
