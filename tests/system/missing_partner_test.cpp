#include <cctype>

#include "tests/system/workout.h"

// The game with one of the client's services, or one of the libraries, missing: whatever the UI does, nothing breaks,
// and nothing is left behind.
namespace orvandel {
namespace {

struct Partner {
    /// One of them.
    std::string service;
    std::string library;
};

std::vector<Partner> EachPartner() {
    std::vector<Partner> partners;
    const host::Client client;
    for (const char* key : client.ServiceKeys()) partners.push_back({.service = key});
    for (const char* library : {"Haversack", "Forgeworks", "Gatehouse", "Mainspring"}) {
        partners.push_back({.library = library});
    }
    return partners;
}

std::string NameOf(const testing::TestParamInfo<Partner>& info) {
    std::string name = info.param.service.empty() ? info.param.library : info.param.service;
    for (char& character : name) {
        if (std::isalnum(static_cast<unsigned char>(character)) == 0) character = '_';
    }
    return name;
}

class MissingPartner : public SystemTest, public testing::WithParamInterface<Partner> {
protected:
    MissingPartner() {
        if (!GetParam().service.empty()) client.registry.LeaveOut(GetParam().service);
    }
};

TEST_P(MissingPartner, AtTheLoginScreens) {
    PlayScene(Moment::kLoginScreens, GetParam().library);
    WorkOut(Arguments::kFew);
}

TEST_P(MissingPartner, InTheWorld) {
    PlayScene(Moment::kInGame, GetParam().library);
    WorkOut(Arguments::kFew);
}

INSTANTIATE_TEST_SUITE_P(Each, MissingPartner, testing::ValuesIn(EachPartner()), NameOf);

}  // namespace
}  // namespace orvandel
