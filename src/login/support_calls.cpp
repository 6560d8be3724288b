/*
 * Binds the login's support calls to the crash capture, through one set that is built on first use
 * and handed out by reference, so a call replaced in it is replaced for all users.
 */
#include "login/support_calls.h"

#include "login/manager/login_mgr.h"
#include "support/crash/crash_capture.h"

namespace orvandel::login {
namespace {

/// The client's collected log, which a crash report carries.
const char* CollectedLog() {
    const CLoginMgr* manager = CLoginMgr::Instance();
    IClientKernel* kernel = manager ? manager->Kernel() : nullptr;
    IChannelLog* log = kernel ? kernel->GetChannelLog() : nullptr;
    return log ? log->GetText() : nullptr;
}

SupportCalls CrashCapture() {
    return {
        .install_crash_reporter =
            [] {
                // The log source is set first, so the reporter has it from the moment it is
                // installed.
                support::SetCrashLogSource(CollectedLog);
                support::InstallCrashReporter();
            },
        .set_crash_report_id = support::SetCrashReportId,
        .lock_exception_filter = support::LockExceptionFilter,
        .pack_client_log = support::PackClientLog,
    };
}

}  // namespace

SupportCalls& Support() {
    static SupportCalls calls = CrashCapture();
    return calls;
}

}  // namespace orvandel::login
