// What scripts rely on across the subcommands: --quiet leaves only errors, materials,
// diameters and fonts go by name as well as by number, and every JSON output has the one
// documented layout.

#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace lumtrax::test {
namespace {

// Checks the command-line conventions scripts depend on by running lumtrax-cli on recorded label
// files and comparing whole outputs. Most checks set one run against another, such as loud against
// quiet or a number against a name, so they need no recorded bytes; the JSON test compares with
// tables of keys and types instead. Run gives each process a configuration folder inside the
// temporary folder, and Printed builds on it to fetch the printed stream. The output file is
// reused from run to run, so its bytes are taken straight after the process ends.
std::string Streams(const std::string& name)
{
    return DataFile("streams/" + name);
}

class CliScripting : public testing::Test
{
protected:
    // Keeps the runs independent of the settings of the person who starts the tests.
    ProcessResult Run(const std::vector<std::string>& arguments)
    {
        return RunCli(arguments, { "XDG_CONFIG_HOME=" + dir.File("config") });
    }

    // The byte stream of print --output with these options.
    std::string Printed(const std::string& label, const std::vector<std::string>& options,
        ProcessResult* result = nullptr)
    {
        std::vector<std::string> arguments = { "print", label, "--output", dir.File("out.bin") };
        arguments.insert(arguments.end(), options.begin(), options.end());
        const ProcessResult r = Run(arguments);
        if (result)
            *result = r;
        // A failed run gives an empty string. Reading the file regardless could return the stream
        // of an earlier run and make a refused option look accepted.
        return r.status == 0 ? ReadFileBytes(dir.File("out.bin")) : std::string();
    }

    TempDir dir;
};

// Each subcommand's notes go with --quiet (-q) and nothing else changes; errors stay.
TEST_F(CliScripting, QuietLeavesOnlyErrors)
{
    const std::string text = dir.File("lines.txt");
    WriteFileBytes(text, "W1\nW2\n");
    // The notes flag and the error flag describe what goes to stderr. A case with neither must
    // leave it empty even without --quiet.
    const struct
    {
        std::vector<std::string> arguments;
        bool notes; // it says something without --quiet
        bool error; // it fails, saying why
    } cases[] = {
        { { "import", text, "-o", dir.File("a.lab") }, true, false },
        { { "export", Streams("text_formats.lab"), "-o", dir.File("a.txt") }, true, false },
        { { "print", Streams("store_full.lab"), "--output", dir.File("a.bin") }, true, false },
        { { "print", Streams("text_formats.lab"), "--output", dir.File("a.bin") }, true, false },
        { { "print", Streams("store_full.lab"), "--output", dir.File("a.bin"), "--buffer-full",
              "no" },
            false, true },
        { { "show", Streams("text_formats.lab") }, false, false },
        { { "show", dir.File("missing.lab") }, false, true },
        { { "check", dir.File("missing.lab"), "--json" }, false, true },
        { { "render", Streams("text_formats.lab"), "--page", "99", "-o", dir.File("a.png") }, false,
            true },
        { { "decode", dir.File("missing.bin") }, false, true },
    };
    for (const auto& c : cases) {
        const std::string what = testing::PrintToString(c.arguments);
        // The loud run is the yardstick: both spellings of the option must give the same status
        // and the same stdout.
        const ProcessResult loud = Run(c.arguments);
        for (const char* quiet : { "--quiet", "-q" }) {
            std::vector<std::string> arguments = c.arguments;
            arguments.push_back(quiet);
            const ProcessResult r = Run(arguments);
            EXPECT_EQ(r.status, loud.status) << what;
            EXPECT_EQ(r.out, loud.out) << what;
            if (c.error) {
                // An error message must come through unchanged, not merely be present.
                EXPECT_EQ(r.err, loud.err) << what;
                // rfind from position 0 can match only at the start, so this tests for the prefix.
                EXPECT_EQ(r.err.rfind("lumtrax-cli: ", 0), 0u) << what << ": " << r.err;
            } else {
                EXPECT_EQ(r.err, "") << what;
            }
        }
        // Holds the table to its word: without this check a case marked as having notes could be
        // silent in both runs and prove nothing about --quiet.
        EXPECT_EQ(loud.err.empty(), !c.notes && !c.error) << what << ": " << loud.err;
    }
}

// A material by index, name or ASCII name, a diameter by position or size, a replacement font
// by name or alias: the same stream whichever way it is named; a wrong name is refused with
// the choices.
TEST_F(CliScripting, MaterialsDiametersAndFontsGoByName)
{
    const std::string text = Streams("text_formats.lab"); // has TrueType pages
    // The first entry of a row gives the reference stream, the others must reproduce it. Upper
    // case, a bare number, mm and 毫米 are mixed on purpose across the rows. The empty list in the
    // row of 3mm全角 stands for no option at all, which makes that font the default.
    const struct
    {
        std::vector<std::string> byNumber;
        std::vector<std::vector<std::string>> byName;
    } cases[] = {
        { { "--material", "0" }, { { "--material", "套管" }, { "--material", "sleeve" } } },
        { { "--material", "1", "--diameter", "1" },
            { { "--material", "heat-shrink", "--diameter", "3.2mm" },
                { "--material", "热缩管", "--diameter", "3.2" },
                { "--material", "HEAT-SHRINK", "--diameter", "3.2毫米" } } },
        { { "--material", "2", "--diameter", "2" },
            { { "--material", "label", "--diameter", "12mm" },
                { "--material", "标签", "--diameter", "12.0mm" } } },
        { { "--material", "3" }, { { "--material", "strip" }, { "--material", "4mm标志条" } } },
        { { "--material", "4", "--diameter", "0" },
            { { "--material", "transparent", "--diameter", "2.5mm" } } },
        { { "--material", "5" }, { { "--material", "wrap" }, { "--material", "缠绕标签" } } },
        { { "--material", "6", "--diameter", "1" },
            { { "--material", "terminal", "--diameter", "8.5" },
                { "--material", "端子排标签", "--diameter", "8.5mm" } } },
        { { "--replace-font", "2mm半角" }, { { "--replace-font", "2h" } } },
        { { "--replace-font", "2mm全角" }, { { "--replace-font", "2f" } } },
        { { "--replace-font", "3mm半角" }, { { "--replace-font", "3h" } } },
        { { "--replace-font", "3mm全角" }, { { "--replace-font", "3F" }, {} } },
        { { "--replace-font", "6mm半角" }, { { "--replace-font", "6h" } } },
        { { "--replace-font", "6mm全角" }, { { "--replace-font", "6f" } } },
    };
    // One stream per row, in the order of the table. The comparisons after the loop use fixed
    // indexes, so a new row belongs at the end or the indexes must follow.
    std::vector<std::string> streams;
    for (const auto& c : cases) {
        const std::string expected = Printed(text, c.byNumber);
        // Printed gives an empty string on failure, so without this a row in which both forms are
        // refused would pass.
        ASSERT_FALSE(expected.empty()) << testing::PrintToString(c.byNumber);
        streams.push_back(expected);
        for (const auto& name : c.byName)
            EXPECT_EQ(Printed(text, name), expected) << testing::PrintToString(name);
    }
    // The names do name different things.
    EXPECT_NE(streams[0], streams[1]);
    EXPECT_NE(streams[7], streams[12]);

    // Each wrong value is close to a right one. "3" is neither a position nor a size of the label
    // material, which has positions 0 to 2; 6.5mm is a size of another material; the comma in
    // "6,5" is not taken for a decimal point; and the font "3" does not say half or full width.
    const struct
    {
        std::vector<std::string> options;
        const char* said; // a part of the error line
    } wrong[] = {
        { { "--material", "7" }, "0 套管 (sleeve), 1 热缩管 (heat-shrink)" },
        { { "--material", "sleeves" }, "6 端子排标签 (terminal)" },
        { { "--material", "-1" }, "--material must be one of" },
        { { "--material", "label", "--diameter", "3" }, "0 6.0mm, 1 9.0mm, 2 12.0mm" },
        { { "--material", "label", "--diameter", "6.5mm" }, "--diameter of 标签 must be" },
        { { "--diameter", "6,5" }, "5 6.5mm" },
        { { "--replace-font", "4h" }, "2h 2f 3h 3f 6h 6f" },
        { { "--replace-font", "3" }, "--replace-font must be one of" },
    };
    for (const auto& w : wrong) {
        ProcessResult r;
        // The stream is of no interest here; the status and the message come back through the
        // pointer.
        Printed(text, w.options, &r);
        EXPECT_EQ(r.status, 2) << testing::PrintToString(w.options);
        // This also rules out an empty message, for which the next comparison would hold with npos
        // on both sides.
        EXPECT_NE(r.err.find(w.said), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}

// Every JSON output: one object, "schema": 1 first, its documented keys with their types.
TEST_F(CliScripting, EveryJsonOutputHasTheDocumentedSchema)
{
    const std::string label = Streams("graphic_formats.lab");
    const std::string stream = dir.File("job.bin");
    // The decode case below reads this stream, so printing has to succeed first.
    ASSERT_EQ(Run({ "print", label, "--output", stream }).status, 0);
    using Type = nlohmann::json::value_t;
    using Keys = std::vector<std::pair<std::string, Type>>;
    // A row without a list, such as render, leaves the name empty and its item keys are not looked
    // at. A new key in an output has to be added here at the same place, since the order is
    // compared too.
    const struct
    {
        std::vector<std::string> arguments;
        Keys keys; // in order
        std::string list; // a key holding an array of objects, if any
        Keys itemKeys; // of those objects, in order
    } cases[] = {
        { { "show", label, "--json" },
            { { "schema", Type::number_unsigned }, { "material", Type::object },
                { "diameter", Type::object }, { "printMode", Type::string },
                { "pages", Type::array } },
            "pages",
            { { "number", Type::number_unsigned }, { "content", Type::string },
                { "font", Type::string }, { "lines", Type::string }, { "direction", Type::string },
                { "border", Type::string }, { "spacing", Type::string }, { "length", Type::string },
                { "repeat", Type::string } } },
        { { "check", label, "--json" },
            { { "schema", Type::number_unsigned }, { "fits", Type::boolean },
                { "pages", Type::array } },
            "pages",
            { { "page", Type::number_unsigned }, { "fits", Type::boolean },
                { "content", Type::string } } },
        { { "render", label, "--page", "2", "-o", dir.File("p.png"), "--info" },
            { { "schema", Type::number_unsigned }, { "textRight", Type::number_integer },
                { "textEnd", Type::number_integer }, { "textExtent", Type::number_integer },
                { "borderTop", Type::number_integer }, { "borderBottom", Type::number_integer },
                { "borderReach", Type::number_integer }, { "drawnWidth", Type::number_integer },
                { "drawnHeight", Type::number_integer }, { "labelWidth", Type::number_integer },
                { "labelHeight", Type::number_integer }, { "lengthTenths", Type::number_integer },
                { "overflow", Type::boolean } },
            "", {} },
        { { "decode", stream, "--json" },
            { { "schema", Type::number_unsigned }, { "items", Type::array },
                { "images", Type::array }, { "problems", Type::array },
                { "summary", Type::object } },
            "images",
            { { "offset", Type::number_unsigned }, { "material", Type::number_integer },
                { "diameter", Type::number_integer }, { "count", Type::number_integer },
                { "announcedBytes", Type::number_unsigned },
                { "receivedBytes", Type::number_unsigned }, { "width", Type::number_integer } } },
    };
    // nlohmann reads a non-negative number as unsigned: an integer key may be either.
    const auto sameType = [](Type expected, Type actual) {
        // The allowance goes one way: a key listed as unsigned, such as "schema" or "offset", does
        // not accept a negative number.
        if (expected == Type::number_integer)
            return actual == Type::number_integer || actual == Type::number_unsigned;
        return expected == actual;
    };
    // Compares the names as whole lists, so a missing, an extra and a misplaced key each fail. A
    // failed ASSERT leaves just this lambda, and the calling test goes on with the next object.
    const auto checkKeys
        = [&](const nlohmann::ordered_json& object, const Keys& keys, const std::string& what) {
              ASSERT_TRUE(object.is_object()) << what;
              std::vector<std::string> names;
              for (const auto& [name, value] : object.items())
                  names.push_back(name);
              std::vector<std::string> expected;
              for (const auto& [name, type] : keys) {
                  expected.push_back(name);
                  // The object is const, and operator[] must not be used there for a key that does
                  // not exist. A missing key is reported by the comparison of the lists.
                  if (object.contains(name)) {
                      EXPECT_TRUE(sameType(type, object[name].type())) << what << " " << name;
                  }
              }
              EXPECT_EQ(names, expected) << what;
          };
    for (const auto& c : cases) {
        const std::string what = testing::PrintToString(c.arguments);
        const ProcessResult r = Run(c.arguments);
        // Status 1 passes as well as 0, since the layout is what counts here; 2, the status of a
        // refused call, does not.
        ASSERT_LE(r.status, 1) << what << ": " << r.err;
        // The ordered type is needed: plain nlohmann::json sorts its keys, and the printed order
        // would be lost.
        const auto json = nlohmann::ordered_json::parse(r.out, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << what << ": " << r.out;
        EXPECT_EQ(json["schema"], 1) << what;
        checkKeys(json, c.keys, what);
        if (!c.list.empty()) {
            // An empty array would let the loop below pass without looking at a single object.
            ASSERT_FALSE(json[c.list].empty()) << what;
            for (const auto& item : json[c.list])
                checkKeys(item, c.itemKeys, what + " " + c.list);
        }
    }

    // The header names what its numbers stand for.
    const auto shown = nlohmann::json::parse(Run({ "show", label, "--json" }).out);
    // Plain json is enough from here on, as comparing values does not depend on the order of keys.
    // Lists of pairs that start with a string become objects, so the expected value is { "index":
    // 0, "name": "套管" }.
    EXPECT_EQ(shown["material"], (nlohmann::json { { "index", 0 }, { "name", "套管" } }));
    EXPECT_EQ(shown["diameter"], (nlohmann::json { { "index", 5 }, { "size", "6.5mm" } }));
    EXPECT_EQ(shown["printMode"], "graphic");
    // Array positions count from 0 and page numbers from 1, so the third entry is page 3.
    EXPECT_EQ(shown["pages"][2]["number"], 3);
}

} // namespace
} // namespace lumtrax::test
