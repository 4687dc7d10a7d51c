// The INI component: line classification, reading, writing from scratch and the merge that keeps
// a hand-edited file's comments, blank lines and spacing.
#include "business/ini_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sim_fixture.h"

namespace {

using bm::IniDocument;
using bm::IniLineKind;

// A string literal's bytes, NULs included.
template <std::size_t N>
std::string bytes(const char (&text)[N]) {
    // N counts the terminating NUL of the literal, so N - 1 leaves it out. Building the string
    // from a plain pointer would stop at the first NUL inside the text and lose the rest.
    return std::string(text, N - 1);
}

// For a section the expected name is trimmed and lower-cased, for a key it is trimmed but keeps
// its case. Blank, comment and stray lines leave both strings empty.
struct ClassifyCase {
    std::string line;
    IniLineKind kind;
    std::string name;
    std::string value;
};

TEST(IniLineTest, ClassifiesEveryKindOfLine) {
    const std::vector<ClassifyCase> cases = {
        {"", IniLineKind::Blank, "", ""},
        {" \t\f\v ", IniLineKind::Blank, "", ""},
        {"  ; a note", IniLineKind::Comment, "", ""},
        {"#x=1", IniLineKind::Key, "#x", "1"},  // "#" is no comment mark
        {"[ Factory ] ; note", IniLineKind::Section, "factory", ""},
        {"[a]b]", IniLineKind::Section, "a]b", ""},  // up to the last "]"
        {"[]", IniLineKind::Section, "", ""},
        {"[Factory", IniLineKind::Stray, "", ""},
        {"[x;]", IniLineKind::Stray, "", ""},  // the "]" lies in the cut-off comment
        {"[a=b", IniLineKind::Key, "[a", "b"},
        {"junk", IniLineKind::Stray, "", ""},
        {"a\\=b = c", IniLineKind::Key, "a=b", "c"},
        {"a\\=b", IniLineKind::Stray, "", ""},  // the only "=" is escaped
        {"  Supply =  5  ", IniLineKind::Key, "Supply", "5"},
        {"k = v = w ; not a comment", IniLineKind::Key, "k", "v = w ; not a comment"},
        {"k=a\\=b", IniLineKind::Key, "k", "a\\=b"},  // values keep their escapes
        {"=5", IniLineKind::Key, "", "5"},
        {"Supply=", IniLineKind::Key, "Supply", ""},
    };
    // The cases fix where a ";" counts. It cuts a section line before the closing bracket is
    // looked for, so "[x;]" has none left, but in a key line it stays part of the value.
    for (const ClassifyCase& c : cases) {
        SCOPED_TRACE("line: " + c.line);
        const bm::IniLine got = bm::classifyIniLine(c.line);
        // The kinds are compared as integers so that a failure prints plain numbers.
        EXPECT_EQ(static_cast<int>(got.kind), static_cast<int>(c.kind));
        EXPECT_EQ(got.name, c.name);
        EXPECT_EQ(got.value, c.value);
    }
}

TEST(IniDocumentTest, NamesAreNormalisedOnInsertAndLookupValuesKeptAsGiven) {
    IniDocument doc;
    // Indexing creates both the section and the key. Their names are trimmed and lower-cased on
    // the way in, while the value keeps its blanks and its case.
    doc["  Factory\t"][" Supply "] = " Mixed Case ";
    ASSERT_EQ(doc.size(), 1u);
    EXPECT_EQ(doc.sections()[0].first, "factory");
    EXPECT_TRUE(doc.has("FACTORY"));
    EXPECT_FALSE(doc.has("other"));
    EXPECT_EQ(doc.size(), 1u);  // has() never creates
    const bm::IniSection& f = doc["factory"];
    EXPECT_EQ(f.entries()[0].first, "supply");
    // find() gives a null pointer for an absent key, so this check has to be fatal before the
    // pointer is dereferenced on the next line.
    ASSERT_NE(f.find("SUPPLY"), nullptr);
    EXPECT_EQ(*f.find("SUPPLY"), " Mixed Case ");
    // Writing to an existing key through another spelling replaces its value in place: supply
    // stays entry 0 and the new key valid is appended as entry 1.
    doc["FACTORY"]["supply"] = "2";
    doc["factory"]["Valid"] = "1";
    EXPECT_EQ(doc.size(), 1u);
    ASSERT_EQ(doc["factory"].size(), 2u);
    EXPECT_EQ(doc["factory"].entries()[0].second, "2");
    EXPECT_EQ(doc["factory"].entries()[1].first, "valid");
}

TEST(IniReadTest, LinesBreakAtLineFeedsAndLoneCrDropNulSkipTheMarkAndIgnoreKeysBeforeSections) {
    IniDocument doc;
    const bm::IniLines lines = bm::parseIni(bytes("\xEF\xBB\xBF"
                                                  "early=1\r\n[Fac\0tory]\r\nSup\rply = 5\nstray\n;c\r\r\n\r\n[b]"),
                                            doc);
    EXPECT_TRUE(lines.byteOrderMark);
    // A carriage return that no line feed follows ends a line ("Sup" is a stray line then); those
    // just before a line feed are its line end.
    EXPECT_EQ(lines.lines, (std::vector<std::string>{"[Factory]", "ply = 5", ";c", "", "[b]"}));
    EXPECT_EQ(lines.droppedLines, 3u);  // early=1, Sup, stray
    ASSERT_EQ(doc.size(), 2u);
    EXPECT_FALSE(doc["factory"].has("early"));
    EXPECT_EQ(doc["factory"]["ply"], "5");
    EXPECT_EQ(doc["b"].size(), 0u);

    IniDocument dup;
    bm::parseIni("[s]\nk=1\n[S]\nK=2\n", dup);
    EXPECT_EQ(dup.size(), 1u);
    EXPECT_EQ(dup["s"]["k"], "2");  // a later duplicate overwrites

    IniDocument empty;
    EXPECT_TRUE(bm::parseIni("", empty).lines.empty());
    EXPECT_EQ(bm::parseIni("a\n", empty).lines, std::vector<std::string>{""});  // last line even when empty
    EXPECT_FALSE(bm::parseIni("\xEF\xBB", empty).byteOrderMark);
}

TEST(IniFormatTest, NewFileHasLowerCaseNamesCrLfBetweenLinesNoneAfterTheLastAndEscapedKeys) {
    IniDocument doc;
    doc["Factory"]["Valid"] = "1";
    // The blanks stay in the document and are trimmed only when the text is formatted, which is
    // why the output reads id=2.
    doc["Factory"]["ID"] = " 2 ";
    EXPECT_EQ(bm::formatIni(doc), "[factory]\r\nvalid=1\r\nid=2");

    // Indexing alone creates the section, so it is written as a bare header line.
    doc["Empty"];
    doc["Other"]["a=b"] = "c";
    EXPECT_EQ(bm::formatIni(doc), "[factory]\r\nvalid=1\r\nid=2\r\n[empty]\r\n[other]\r\na\\=b=c");
    EXPECT_EQ(bm::formatIni(IniDocument{}), "");
}

// A hand-edited file: byte-order mark, keys before any section, a NUL, a comment,
// blank lines, a section the new document lacks (its first blank line goes with it), odd key
// case and spacing, a stray line, a key the new document lacks and one it adds.
TEST(IniMergeTest, KeepsCommentsBlanksAndLineFormsDropsWhatTheDocumentLacksAndInsertsNewKeys) {
    const std::string old = bytes(
        "\xEF\xBB\xBF"
        "orphan=1\r\n"
        "; saved by hand\r\n"
        "\r\n"
        "[Oth\0er]\r\n"
        "\r\n"
        "; other's comment\r\n"
        "x=1\r\n"
        "\r\n"
        "[ FACTORY ] ; main\r\n"
        "  Valid =  0  \r\n"
        "this is junk\r\n"
        "SUPPLY=\r\n"
        "FirstTime = 0   \r\n"
        "Notes=x\r\n"
        "; end\r\n");
    IniDocument doc;
    doc["factory"]["valid"] = "1";
    doc["factory"]["id"] = "2";
    doc["factory"]["firsttime"] = "0";
    doc["factory"]["supply"] = "40";
    doc["Extra"]["k"] = "v";

    IniDocument oldDoc;
    const bm::IniLines lines = bm::parseIni(old, oldDoc);
    const std::string merged = bm::mergeIni(lines, oldDoc, doc);
    EXPECT_EQ(merged,
              "\xEF\xBB\xBF"
              "; saved by hand\r\n"
              "\r\n"
              "; other's comment\r\n"
              "\r\n"
              "[ FACTORY ] ; main\r\n"
              "  Valid =  1\r\n"
              "SUPPLY=40\r\n"
              "FirstTime = 0   \r\n"
              "id=2\r\n"
              "; end\r\n"
              "\r\n"
              "[extra]\r\n"
              "k=v");

    // Merging the same document again changes nothing.
    IniDocument again;
    EXPECT_EQ(bm::mergeIni(bm::parseIni(merged, again), again, doc), merged);
}

TEST(IniMergeTest, NewKeysOfASectionGoBeforeTheNextSectionLine) {
    // The comment stands directly above [b], so the new key of [a] goes after x=1 and not after
    // the comment, which would otherwise be torn from the section it describes.
    const std::string old = "[a]\r\nx=1\r\n; about b\r\n[b]\r\ny=1";
    IniDocument doc;
    doc["a"]["x"] = "1";
    doc["a"]["new"] = "n";
    doc["b"]["y"] = "2";
    doc["b"]["z"] = "3";
    IniDocument oldDoc;
    EXPECT_EQ(bm::mergeIni(bm::parseIni(old, oldDoc), oldDoc, doc),
              "[a]\r\nx=1\r\nnew=n\r\n; about b\r\n[b]\r\ny=2\r\nz=3");
}

TEST(IniMergeTest, ValueReplacementKeepsTheLineUpToItsOldValue) {
    struct Case {
        std::string line;
        std::string expected;
    };
    // The line is kept up to the first character of the old value and everything after that is
    // replaced. As "; why" belongs to the value, it disappears together with the 5.
    const std::vector<Case> cases = {
        {"Supply = 5", "Supply = 7"},
        {"Supply=", "Supply=7"},
        {"Supply= \t", "Supply= \t7"},  // nothing after the "=": the whole line, then the value
        {"  supply\t=\t5 ; why", "  supply\t=\t7"},
        {"Supply = 7", "Supply = 7"},
        {"Supply =  7  ", "Supply =  7  "},  // equal value: copied unchanged
        {"Supply = \\=5", "Supply = 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        IniDocument doc;
        doc["f"]["supply"] = std::string("7");  // (a literal here trips a GCC 12 -Wrestrict false positive at -O3)
        IniDocument oldDoc;
        // The section line is needed because the parser drops keys that come before any section.
        EXPECT_EQ(bm::mergeIni(bm::parseIni("[f]\r\n" + c.line, oldDoc), oldDoc, doc), "[f]\r\n" + c.expected);
    }
    IniDocument doc;
    doc["f"]["a=b"] = "c";
    IniDocument oldDoc;
    EXPECT_EQ(bm::mergeIni(bm::parseIni("[f]", oldDoc), oldDoc, doc), "[f]\r\na\\=b=c");
    IniDocument oldDoc2;
    // The escaped name in the file matches the key a=b, so the line is updated in its own form
    // instead of a second key being added.
    EXPECT_EQ(bm::mergeIni(bm::parseIni("[f]\r\na\\=b = x", oldDoc2), oldDoc2, doc), "[f]\r\na\\=b = c");
}

class IniFileTest : public SimTest {};

TEST_F(IniFileTest, WritesFromScratchRoundTripsAndKeepsOrAddsNoByteOrderMark) {
    IniDocument doc;
    doc["Factory"]["Valid"] = "1";
    doc["Factory"]["Id"] = "2";
    ASSERT_TRUE(bm::writeIni("a.ini", doc));
    EXPECT_EQ(session.readFile("a.ini"), "[factory]\r\nvalid=1\r\nid=2");

    IniDocument back;
    ASSERT_TRUE(bm::readIni("a.ini", back));
    ASSERT_EQ(back.size(), 1u);
    // Compares names, values and order. The names match because the document lower-cased them when
    // they were inserted.
    EXPECT_EQ(back.sections()[0].second.entries(), doc["factory"].entries());

    session.writeFile("bom.ini", "\xEF\xBB\xBF[factory]\r\nvalid=0");
    ASSERT_TRUE(bm::writeIni("bom.ini", doc));
    EXPECT_EQ(session.readFile("bom.ini"), "\xEF\xBB\xBF[factory]\r\nvalid=1\r\nid=2");

    // An existing but empty file must give the same text as a new one, without a blank line in
    // front.
    session.writeFile("empty.ini", "");
    ASSERT_TRUE(bm::writeIni("empty.ini", doc));
    EXPECT_EQ(session.readFile("empty.ini"), "[factory]\r\nvalid=1\r\nid=2");
    // The complete listing also shows that writing left no additional file behind.
    EXPECT_EQ(session.files(), (std::vector<std::string>{"a.ini", "bom.ini", "empty.ini"}));
}

TEST_F(IniFileTest, FailuresReportFalseAndLeaveTheFileAlone) {
    IniDocument doc;
    doc["f"]["k"] = "v";
    EXPECT_FALSE(bm::writeIni("", doc));
    IniDocument read;
    EXPECT_FALSE(bm::readIni("", read));
    EXPECT_FALSE(bm::readIni("missing.ini", read));
    EXPECT_EQ(read.size(), 0u);

    // A path whose merge-read fails (a directory) is not touched.
    std::filesystem::create_directory(session.path("dir.ini"));
    EXPECT_FALSE(bm::writeIni("dir.ini", doc));
    // The directory must still be there and still be empty, so the failed write neither replaced
    // it nor put anything inside.
    EXPECT_TRUE(std::filesystem::is_directory(session.path("dir.ini")));
    EXPECT_TRUE(std::filesystem::is_empty(session.path("dir.ini")));
    // A file in a directory that does not exist cannot be written.
    EXPECT_FALSE(bm::writeIni("no/such/dir.ini", doc));
    EXPECT_EQ(session.files(), std::vector<std::string>{"dir.ini"});
}

}  // namespace

namespace {

// UTF-16 as an editor writes it: the byte-order mark (unless `mark` is false, as some tools write
// it), then each UTF-8 character as one or two 16-bit units in the file's byte order.
std::string utf16(const std::u16string& text, bool bigEndian, bool mark = true) {
    std::string out = !mark ? "" : bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

// A file without its mark is written back with it: the next read then cannot take it for UTF-8.
TEST(IniEncodingTest, Utf16IsReadAsUtf8AndAMergeWritesItBackInTheSameByteOrder) {
    for (const bool mark : {true, false})
        for (const bool bigEndian : {false, true}) {
            SCOPED_TRACE(std::string(bigEndian ? "big endian" : "little endian") + (mark ? "" : ", without its mark"));
            // A comment with an accented letter and a character beyond 16 bits (a surrogate pair).
            const std::string file =
                utf16(u"; caf\u00e9 \U0001F600\r\n[Factory]\r\nValid=1\r\nSupply = 5", bigEndian, mark);
            IniDocument oldDoc;
            const bm::IniLines lines = bm::parseIni(file, oldDoc);
            EXPECT_EQ(lines.encoding, bigEndian ? bm::IniEncoding::Utf16BigEndian : bm::IniEncoding::Utf16LittleEndian);
            EXPECT_EQ(lines.lines, (std::vector<std::string>{"; caf\xC3\xA9 \xF0\x9F\x98\x80", "[Factory]", "Valid=1",
                                                             "Supply = 5"}));
            EXPECT_EQ(oldDoc["factory"]["supply"], "5");

            IniDocument doc;
            doc["factory"]["valid"] = "1";
            doc["factory"]["supply"] = "40";
            doc["factory"]["id"] = "2";
            const std::string merged = bm::mergeIni(lines, oldDoc, doc);
            EXPECT_EQ(merged,
                      utf16(u"; caf\u00e9 \U0001F600\r\n[Factory]\r\nValid=1\r\nSupply = 40\r\nid=2", bigEndian));
            IniDocument again;
            EXPECT_EQ(bm::mergeIni(bm::parseIni(merged, again), again, doc),
                      merged);  // an unchanged save writes nothing
        }
    // A lone surrogate reads as U+FFFD and an odd last byte (a file cut short) is dropped.
    IniDocument doc;
    const bm::IniLines lines = bm::parseIni(std::string("\xFF\xFE;\x00\x00\xD8x", 7), doc);
    EXPECT_EQ(lines.lines, std::vector<std::string>{";\xEF\xBF\xBD"});
    // A new file is always UTF-8 without a mark.
    EXPECT_EQ(bm::formatIni(doc), "");
}

}  // namespace
