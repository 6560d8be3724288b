#pragma once

#include "sdk/plain_types.h"

// The launcher's login kit: a library of the launcher's own, which Gatehouse loads at run time.
namespace orvandel {

/// A server that the launcher offers. No text is sure to be terminated.
struct LauncherServer {
    char address[64] = {};
    char name[64] = {};
    int32_t port = 0;
    /// The zone id in bits 8-15, the world id in bits 0-7.
    int32_t world_code = 0;
    int32_t address_list_length = 0;
    /// "host[:port]|address[|address]".
    char address_list[256] = {};
};

/// All that the launcher knows about a login.
struct LauncherLoginData {
    static constexpr int32_t kMaxServers = 128;

    /// Not 0 when the game runs under the launcher.
    int32_t launcher_active = 0;
    int32_t server_count = 0;
    /// Counts from 1.
    int32_t chosen_server = 0;
    /// The zone key stands between its first and its second ';'.
    char zone_keys[260] = {};
    LauncherServer servers[kMaxServers] = {};
    uint8_t gap_after_servers[24] = {};
    int32_t account_number = 0;
    /// The proof of the login, which only the game server reads.
    uint8_t session_key[16] = {};
    uint8_t gap_after_key[28] = {};
    uint8_t ticket_length[1] = {};
    uint8_t ticket[128] = {};
    uint8_t gap_after_ticket[129] = {};
    uint8_t signature_length[1] = {};
    uint8_t signature[128] = {};
    uint8_t gap_after_signature[605] = {};
};
static_assert(sizeof(LauncherServer) == 396 && sizeof(LauncherLoginData) == 52024);
static_assert(offsetof(LauncherLoginData, servers) == 272 && offsetof(LauncherLoginData, account_number) == 50984);
static_assert(offsetof(LauncherLoginData, ticket) == 51033 && offsetof(LauncherLoginData, signature) == 51291);

enum class KitProperty : int32_t {
    kAccountNumber = 2,
    kTicketLength = 3,
    kTicket = 4,
    kSessionKey = 5,
    kServerCount = 17,
    kChosenServer = 18,
    kZoneKeys = 19,
    kSignatureLength = 26,
    kSignature = 27,
};

enum class KitServerProperty : int32_t {
    kAddressChoice = 1,
    kAddress = 2,
    kPort = 3,
    kName = 4,
    kWorldCode = 5,
    kAddressListLength = 7,
    kAddressList = 8,
};

// The kit's own name for the namespace.
namespace Varrel {  // NOLINT(readability-identifier-naming)

/// What the kit tells the game, on any thread.
class IQuorlProxyEvent {
public:
    virtual void OnEvent0() = 0;
    virtual void OnEvent1(int32_t value) = 0;
    /// New login data can be read.
    virtual void OnReady() = 0;
    virtual void OnExitRequest() = 0;

protected:
    ~IQuorlProxyEvent() = default;
};

}  // namespace Varrel

/// Each `length` goes in as the room in `out` and comes back as what was written. Servers count from 1.
class ILauncherKit {
public:
    virtual bool FillLoginData(LauncherLoginData* data) = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void Shutdown() = 0;
    virtual void SetEventSink(Varrel::IQuorlProxyEvent* sink) = 0;
    virtual void Release() = 0;
    virtual void NotifyGameExit() = 0;
    virtual void EndQuery() = 0;
    virtual void Reserved() = 0;
    virtual bool GetInt(KitProperty id, int32_t* out) = 0;
    virtual bool GetBytes(KitProperty id, void* out, int32_t* length) = 0;
    virtual bool GetText(KitProperty id, char16_t* out, int32_t* length) = 0;
    /// Without `out` it only tells the length.
    virtual bool GetItemBytes(KitServerProperty id, void* out, int32_t* length, int32_t server) = 0;
    virtual bool GetItemText(KitServerProperty id, char16_t* out, int32_t* length, int32_t server) = 0;
    virtual bool GetItemInt(KitServerProperty id, int32_t* out, int32_t server) = 0;

protected:
    ~ILauncherKit() = default;
};

/// The kit library's export "Invoke", which leaves a kit or null in `kit`.
using KitEntry = int (*)(int32_t game_id, ILauncherKit** kit);
inline constexpr int32_t kKitGameId = 1382;

}  // namespace orvandel
