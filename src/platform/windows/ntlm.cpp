#include "platform/ntlm.h"

#include <windows.h>
#define SECURITY_WIN32
#include <security.h>
#include <sspi.h>

#include <array>

#include "platform/library.h"
#include "platform/windows/wide.h"

namespace orvandel::platform {
namespace {

constexpr ULONG kContextRequirements = 0xA1F;
constexpr size_t kTokenSize = 1024;

class SspiHandshake final : public NtlmHandshake {
public:
    SspiHandshake(HMODULE library, PSecurityFunctionTableA functions) : library_(library), functions_(functions) {}

    ~SspiHandshake() override {
        if (has_context_) functions_->DeleteSecurityContext(&context_);
        if (has_credentials_) functions_->FreeCredentialsHandle(&credentials_);
        FreeLibrary(library_);
    }

    bool Acquire(const std::string& user, const std::string& password, const std::string& domain) {
        user_ = user;
        password_ = password;
        domain_ = domain;
        SEC_WINNT_AUTH_IDENTITY_A identity{};
        identity.User = reinterpret_cast<unsigned char*>(user_.data());
        identity.UserLength = static_cast<ULONG>(user_.size());
        identity.Domain = reinterpret_cast<unsigned char*>(domain_.data());
        identity.DomainLength = static_cast<ULONG>(domain_.size());
        identity.Password = reinterpret_cast<unsigned char*>(password_.data());
        identity.PasswordLength = static_cast<ULONG>(password_.size());
        identity.Flags = SEC_WINNT_AUTH_IDENTITY_ANSI;
        TimeStamp expiry{};
        char package[] = "NTLM";
        has_credentials_ =
            functions_->AcquireCredentialsHandleA(nullptr, package, SECPKG_CRED_OUTBOUND, nullptr, &identity, nullptr,
                                                  nullptr, &credentials_, &expiry) == SEC_E_OK;
        SecureZeroMemory(password_.data(), password_.size());
        return has_credentials_;
    }

    std::optional<std::vector<uint8_t>> FirstToken() override { return Step(nullptr); }

    std::optional<std::vector<uint8_t>> Answer(ByteView challenge) override {
        if (!has_context_) return std::nullopt;
        std::vector<uint8_t> input(challenge.begin(), challenge.end());
        SecBuffer in_buffer{static_cast<ULONG>(input.size()), SECBUFFER_TOKEN, input.data()};
        SecBufferDesc in_description{SECBUFFER_VERSION, 1, &in_buffer};
        return Step(&in_description);
    }

private:
    std::optional<std::vector<uint8_t>> Step(SecBufferDesc* input) {
        std::array<uint8_t, kTokenSize> token{};
        SecBuffer out_buffer{static_cast<ULONG>(token.size()), SECBUFFER_TOKEN, token.data()};
        SecBufferDesc out_description{SECBUFFER_VERSION, 1, &out_buffer};
        ULONG attributes = 0;
        TimeStamp expiry{};
        char target[] = "NTLM";
        const SECURITY_STATUS status = functions_->InitializeSecurityContextA(
            &credentials_, has_context_ ? &context_ : nullptr, target, kContextRequirements, 0, SECURITY_NATIVE_DREP,
            input, 0, &context_, &out_description, &attributes, &expiry);
        if (status != SEC_E_OK && status != SEC_I_CONTINUE_NEEDED) return std::nullopt;
        has_context_ = true;
        return std::vector<uint8_t>(token.begin(), token.begin() + out_buffer.cbBuffer);
    }

    HMODULE library_;
    PSecurityFunctionTableA functions_;
    CredHandle credentials_{};
    CtxtHandle context_{};
    bool has_credentials_ = false;
    bool has_context_ = false;
    std::string user_;
    std::string password_;
    std::string domain_;
};

}  // namespace

std::unique_ptr<NtlmHandshake> NtlmHandshake::Start(const std::string& user, const std::string& password,
                                                    const std::string& domain) {
    HMODULE library = LoadLibraryW(L"Security.dll");
    if (!library) library = LoadLibraryW(Wide(ProgramFolder() + "\\Security.dll").c_str());
    if (!library) return nullptr;
    const auto init = reinterpret_cast<INIT_SECURITY_INTERFACE_A>(
        reinterpret_cast<void*>(GetProcAddress(library, "InitSecurityInterfaceA")));
    PSecurityFunctionTableA functions = init ? init() : nullptr;
    if (!functions) {
        FreeLibrary(library);
        return nullptr;
    }
    auto handshake = std::make_unique<SspiHandshake>(library, functions);
    if (!handshake->Acquire(user, password, domain)) return nullptr;
    return handshake;
}

}  // namespace orvandel::platform
