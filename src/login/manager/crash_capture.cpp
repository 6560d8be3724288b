#include "support/crash/crash_capture.h"

#include "login/manager/login_mgr.h"

namespace orvandel::login {
namespace {

/// What the crash report files a crash under until the account is known.
constexpr int32_t kReportIdBeforeLogin = 4000;

/// The client's collected log, which a crash report carries.
const char* CollectedLog() {
    const CLoginMgr* manager = CLoginMgr::Instance();
    IClientKernel* kernel = manager ? manager->Kernel() : nullptr;
    IChannelLog* log = kernel ? kernel->GetChannelLog() : nullptr;
    return log ? log->GetText() : nullptr;
}

}  // namespace

void CLoginMgr::InstallCrashCapture() {
    support::SetCrashLogSource(CollectedLog);
    support::InstallCrashReporter();
    support::SetCrashReportId(kReportIdBeforeLogin);
    support::LockExceptionFilter();
}

}  // namespace orvandel::login
