#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/module_catalog.h"
#include "tests/system/workout.h"

// The documents list what the modules register and what the libraries export; these tests keep them in step.
namespace orvandel {
namespace {

using Names = std::set<std::string>;

const char* const kLibraries[] = {"Haversack", "Forgeworks", "Gatehouse", "Mainspring"};

std::string ReadSource(const std::string& path) {
    std::ifstream file(std::string(ORVANDEL_SOURCE_DIR) + "/" + path, std::ios::binary);
    if (!file) ADD_FAILURE() << "cannot read " << path;
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// The first group of each match, in order.
std::vector<std::string> Captures(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) found.push_back((*it)[1]);
    return found;
}

/// "a, b" for the names of `names` that are not among `others`, or "none".
std::string Lacking(const Names& names, const Names& others) {
    std::string lacking;
    for (const std::string& name : names) {
        if (!others.contains(name)) lacking += (lacking.empty() ? "" : ", ") + name;
    }
    return lacking.empty() ? "none" : lacking;
}

/// "missing: a, b; extra: c", for names that `listed` lacks or has beyond `actual`.
std::string Difference(const Names& actual, const Names& listed) {
    return "missing: " + Lacking(actual, listed) + "; extra: " + Lacking(listed, actual);
}

/// The names of a range such as "`f1(x)` … `f3(x)`": the two ends differ in one character, which counts up.
std::vector<std::string> Range(const std::string& first, const std::string& last) {
    size_t differ = 0;
    while (differ < first.size() && differ < last.size() && first[differ] == last[differ]) ++differ;
    if (first.size() != last.size() || differ == first.size() || first.substr(differ + 1) != last.substr(differ + 1) ||
        first[differ] > last[differ]) {
        ADD_FAILURE() << "cannot read the range " << first << " … " << last;
        return {first, last};
    }
    std::vector<std::string> names;
    for (char step = first[differ]; step <= last[differ]; ++step) {
        names.push_back(first.substr(0, differ) + step + first.substr(differ + 1));
    }
    return names;
}

/// The functions named in the first column of the tables under the libraries' headings of `docs/scripting.md`, but
/// for those under the heading of `skipped_library` if one is named.
Names DocumentedFunctions(std::string_view skipped_library = {}) {
    static const std::regex kCall("`([A-Za-z_][A-Za-z0-9_]*)\\(");
    Names names;
    bool in_library = false;
    for (const std::string& line : Lines(ReadSource("docs/scripting.md"))) {
        if (line.starts_with("## ")) {
            const std::string heading = line.substr(3);
            in_library = heading != skipped_library && std::ranges::find(kLibraries, heading) != std::end(kLibraries);
        }
        if (!in_library || !line.starts_with("| `")) continue;
        const std::string cell = line.substr(1, line.find('|', 1) - 1);
        const std::vector<std::string> calls = Captures(cell, kCall);
        const bool range = cell.find("` … `") != std::string::npos;
        if (range && calls.size() == 2) {
            for (const std::string& name : Range(calls[0], calls[1])) names.insert(name);
        } else {
            if (range) ADD_FAILURE() << "a range names two functions: " << cell;
            names.insert(calls.begin(), calls.end());
        }
    }
    return names;
}

/// The backticked names in the first column of the table that follows each library's bold heading in
/// `docs/client.md`, which lists the keys of its modules.
std::map<std::string, Names> DocumentedKeys() {
    static const std::regex kName("`([^`]+)`");
    std::map<std::string, Names> keys;
    std::string library;
    for (const std::string& line : Lines(ReadSource("docs/client.md"))) {
        if (line.starts_with("#")) library.clear();
        if (line.starts_with("**")) library = line.substr(2, line.size() - 4);
        if (library.empty() || !line.starts_with("| `")) continue;
        const std::vector<std::string> names = Captures(line.substr(1, line.find('|', 1) - 1), kName);
        keys[library].insert(names.begin(), names.end());
    }
    return keys;
}

std::string Count(const std::vector<std::string>& names) {
    return std::to_string(names.size());
}

TEST_F(SystemTest, TheReadmeCountsWhatTheModulesRegisterAtTheStart) {
    ASSERT_EQ(PlayScene(Moment::kLoginScreens), "");
    const std::string functions = Count(ui.FunctionNames());
    EXPECT_EQ(ui.Run("return #game.calls('GameUI.RegisterLuaFunction')"), functions)
        << "a function is registered twice";

    const std::string sample = "The modules have registered " + functions + " functions and " +
                               ui.Run("return #game.calls('GameUI.RegisterHook')") + " hooks.";
    EXPECT_TRUE(ReadSource("README.md").find("\n" + sample + "\n") != std::string::npos)
        << "the README's sample output should say: " << sample;
    const std::string count = "globals (" + functions + " of them)";
    EXPECT_TRUE(ReadSource("docs/scripting.md").find(count) != std::string::npos)
        << "docs/scripting.md should say: " << count;
}

TEST_F(SystemTest, TheScriptingTablesListEveryFunctionThatIsRegistered) {
    ASSERT_EQ(PlayScene(Moment::kCharacterScreen), "");
    const Names registered(ui.FunctionNames().begin(), ui.FunctionNames().end());
    const Names documented = DocumentedFunctions();
    EXPECT_TRUE(registered == documented) << "docs/scripting.md, " << Difference(registered, documented);

    // The test of the README holds the count at the start to the modules; the character screen's own are the rest.
    const std::string scripting = ReadSource("docs/scripting.md");
    std::smatch at_start;
    ASSERT_TRUE(std::regex_search(scripting, at_start, std::regex("globals \\((\\d+) of them\\)")));
    const size_t own = registered.size() - std::stoul(at_start[1]);
    for (const std::string& count : {"registers its own " + std::to_string(own) + " while",
                                     "lists all " + std::to_string(registered.size()) + ","}) {
        EXPECT_TRUE(scripting.find(count) != std::string::npos) << "docs/scripting.md should say: " << count;
    }
}

/// Without one of the libraries, every function that is registered is listed under the heading of another. Some of
/// those listed are missing then, as a panel that needs the item hub registers nothing without it.
class EachLibrary : public SystemTest, public testing::WithParamInterface<const char*> {};

TEST_P(EachLibrary, ListsItsFunctionsUnderItsOwnHeading) {
    // The character screen belongs to the login screens' library, without which the scene stays at the first.
    const std::string_view library = GetParam();
    ASSERT_EQ(PlayScene(library == "Gatehouse" ? Moment::kLoginScreens : Moment::kCharacterScreen, library), "");
    const Names registered(ui.FunctionNames().begin(), ui.FunctionNames().end());
    EXPECT_EQ(Lacking(registered, DocumentedFunctions(library)), "none")
        << "these are registered without " << library
        << ", so docs/scripting.md should list them under another library";
}

INSTANTIATE_TEST_SUITE_P(Each, EachLibrary, testing::ValuesIn(kLibraries),
                         [](const testing::TestParamInfo<const char*>& each) { return std::string(each.param); });

TEST(Documents, TheClientPageAndTheReadmeListWhatTheLibrariesExport) {
    static const std::regex kFactory("ORVANDEL_FACTORY\\((\\w+),");
    static const std::regex kRow("\\| (\\w+) \\| (.*) \\|");
    static const std::regex kName("`(\\w+)`");
    std::map<std::string, Names> documented;
    for (const std::string& line : Lines(ReadSource("docs/client.md"))) {
        std::smatch row;
        if (!std::regex_match(line, row, kRow)) continue;
        const std::vector<std::string> factories = Captures(row[2], kName);
        if (!factories.empty() && factories[0].starts_with("Create")) {
            documented[row[1]].insert(factories.begin(), factories.end());
        }
    }
    const std::map<std::string, Names> keys = DocumentedKeys();

    std::string counts;
    for (const std::string library : kLibraries) {
        std::string source = library;
        for (char& letter : source) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        const std::vector<std::string> list = Captures(ReadSource("src/exports/" + source + ".cpp"), kFactory);
        const Names exported(list.begin(), list.end());
        counts += (counts.empty() ? "(" : library == kLibraries[3] ? " and " : ", ") + std::to_string(exported.size());
        EXPECT_TRUE(documented[library] == exported)
            << "the factories of " << library << " in docs/client.md, " << Difference(exported, documented[library]);

        Names catalogued;
        Names made;
        for (const host::CatalogEntry& entry : host::ModuleCatalog()) {
            if (entry.library != library) continue;
            catalogued.insert(entry.factory);
            made.insert(entry.key);
        }
        EXPECT_TRUE(catalogued == exported)
            << "the stand-in's catalog of " << library << ", " << Difference(exported, catalogued);
        const Names listed = keys.contains(library) ? keys.at(library) : Names{};
        EXPECT_TRUE(listed == made) << "the keys of " << library << "'s modules in docs/client.md, "
                                    << Difference(made, listed);
    }

    // The README counts them, in a sentence that may be wrapped anywhere.
    counts += " of them)";
    std::string readme = ReadSource("README.md");
    std::ranges::replace(readme, '\n', ' ');
    EXPECT_TRUE(readme.find(counts) != std::string::npos) << "the README should count the factories " << counts;
}

}  // namespace
}  // namespace orvandel
