#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "host/client.h"
#include "sdk/ids/events.h"
#include "sdk/ids/module_keys.h"
#include "tests/kit/bytes.h"
#include "tests/kit/temporary_folder.h"

namespace orvandel {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

/// A fresh stand-in client in an empty working directory, with no module loaded yet.
class ClientTest : public testing::Test {
protected:
    /// The trace lines that begin with `prefix`, since the trace was last cleared.
    std::vector<std::string> Calls(std::string_view prefix) const { return client.trace.Lines(prefix); }

    /// The same, and clears the trace for the test's next step.
    std::vector<std::string> TakeCalls(std::string_view prefix) {
        std::vector<std::string> lines = Calls(prefix);
        client.trace.Clear();
        return lines;
    }

    TemporaryFolder folder;
    host::Client client;
};

}  // namespace orvandel
