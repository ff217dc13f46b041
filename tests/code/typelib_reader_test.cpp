/*
 * Tests the line-based text format of library descriptions and the catalog that loads it.
 * TypeLibrary::objParse turns a text into a library with header fields, types, members, flags,
 * aliases and enum values, or returns null and sets an error of the form file:line: cause.
 * TypeLibraryCatalog reads the .tlib files of one folder, skipping other files and a link that
 * leads outside. It keeps parse and size errors in Errors() and finds a library by name, GUID,
 * file name or reference. The last tests run the catalog over the shipped descriptions and check
 * that every named type they use exists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "code/typelib.h"

namespace vantix::code {
namespace {

namespace fs = std::filesystem;

// The source name is fixed to test.tlib, so every expected error starts with "test.tlib:".
std::shared_ptr<TypeLibrary> Parse(const std::string& text, std::string& error) {
    return TypeLibrary::objParse(text, "test.tlib", error);
}

TEST(TypeLibraryParse, ReadsHeaderTypesMembersAndValues) {
    // CR LF line endings are used here, while the other tests use LF alone, so both are read; a
    // line starting with '#' is a comment.
    const std::string text =
        "# sample\r\n"
        "library Sample\r\n"
        "guid {11111111-2222-3333-4444-555555555555}\r\n"
        "version 1.2\r\n"
        "description A sample library\r\n"
        "file sample.dll\r\n"
        "enum Colors\r\n"
        "  Red = 0\r\n"
        "  Green = &H10\r\n"
        "  \"Fixed Single\" = -2\r\n"
        "  Mask = &H80000000\r\n"
        "end\r\n"
        "alias OLE_COLOR = Long\r\n"
        "class Base hidden\r\n"
        "  property Name As String\r\n"
        "end\r\n"
        "coclass Thing : Base cancreate control\r\n"
        "  property Items(Index As Long, [Key]) As Other.Things\r\n"
        "  method Close()\r\n"
        "  method Kids As Thing()\r\n"
        "  event Changed(ByVal Value As Colors)\r\n"
        "end\r\n";
    std::string error;
    auto library = Parse(text, error);
    ASSERT_TRUE(library) << error;
    EXPECT_EQ(library->Name(), "Sample");
    EXPECT_EQ(library->Guids(), std::vector<std::string>{"{11111111-2222-3333-4444-555555555555}"});
    EXPECT_EQ(library->Version(), "1.2");
    EXPECT_EQ(library->Description(), "A sample library");
    EXPECT_EQ(library->FileNames(), std::vector<std::string>{"sample.dll"});

    // Type lookups ignore case: COLORS finds Colors and thing finds Thing.
    const auto* colors = library->objGetType("COLORS");
    ASSERT_NE(colors, nullptr);
    EXPECT_EQ(colors->Kind, LibraryTypeKind::Enum);
    ASSERT_EQ(colors->Members.size(), 4u);
    // &H10 is hex 16. &H80000000 lies beyond the positive 32-bit range but fits 32 bits, so it is
    // taken as that bit pattern, INT32_MIN.
    EXPECT_EQ(colors->Members[1].Value, 16);
    EXPECT_EQ(colors->Members[2].Name, "Fixed Single");
    EXPECT_EQ(colors->Members[2].Value, -2);
    EXPECT_EQ(colors->Members[3].Value, INT32_MIN);

    const auto* thing = library->objGetType("thing");
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->Kind, LibraryTypeKind::CoClass);
    // The flags after the base name combine into exactly CanCreate | Control; Base's hidden flag
    // does not carry over.
    EXPECT_EQ(thing->TypeFlags, typeflag::CanCreate | typeflag::Control);
    // Numbers follow file order from 0, with the alias counted: Colors 0, OLE_COLOR 1, Base 2,
    // Thing 3.
    EXPECT_EQ(library->lGetTypeNumber("Thing"), 3);

    // A property is found with the PropertyGet kind. Other.Things stays a library-qualified name,
    // although no library Other is loaded.
    const auto* items = library->objFindMember(*thing, "ITEMS", LibraryMemberKind::PropertyGet);
    ASSERT_NE(items, nullptr);
    EXPECT_TRUE(items->ReturnType.bIsNamed());
    EXPECT_EQ(items->ReturnType.sLibraryName, "Other");
    EXPECT_EQ(items->ReturnType.sTypeName, "Things");
    ASSERT_EQ(items->Parameters.size(), 2u);
    // Index As Long is required, while the bracketed [Key] is optional and has no As clause.
    EXPECT_FALSE(items->Parameters[0].IsOptional);
    EXPECT_EQ(items->Parameters[0].Type.lVarType, vt::Long);
    EXPECT_TRUE(items->Parameters[1].IsOptional);

    // A member of the base type is found through the derived one, but only with its own kind.
    const auto* name = library->objFindMember(*thing, "name", LibraryMemberKind::PropertyGet);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->ReturnType.lVarType, vt::String);
    EXPECT_EQ(library->objFindMember(*thing, "Name", LibraryMemberKind::Method), nullptr);

    // A method without As returns Void. As Thing() gives vt::Variant | vt::Array, not a named
    // type.
    EXPECT_EQ(library->objFindMember(*thing, "Close", LibraryMemberKind::Method)->ReturnType.lVarType, vt::Void);
    EXPECT_EQ(library->objFindMember(*thing, "Kids", LibraryMemberKind::Method)->ReturnType.lVarType,
              vt::Variant | vt::Array);
    // Five members: the four declared in Thing, the event included, plus Name from Base.
    EXPECT_EQ(library->colGetMembers(*thing).size(), 5u);

    const auto* alias = library->objGetType("OLE_COLOR");
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(alias->AliasOf.lVarType, vt::Long);
    EXPECT_EQ(library->objResolveAlias(alias), nullptr);  // stands for no type of the library
}

// A resolves through B to Real in two steps. X and Y point at each other, and resolving them gives
// null instead of looping.
TEST(TypeLibraryParse, AliasChainsAndLoops) {
    std::string error;
    auto library = Parse("library L\nclass Real\nend\nalias A = B\nalias B = Real\nalias X = Y\nalias Y = X\n", error);
    ASSERT_TRUE(library) << error;
    EXPECT_EQ(library->objResolveAlias(library->objGetType("A")), library->objGetType("Real"));
    EXPECT_EQ(library->objResolveAlias(library->objGetType("X")), nullptr);
}

// Names follow the code page's letters whatever the process locale, and values the language's
// integer constants.
TEST(TypeLibraryParse, NamesAndValuesAsTheLanguageWritesThem) {
    std::string error;
    // &O17 is octal 15; +3& takes a leading sign and a trailing & suffix; &HFF% gives 255.
    auto library = Parse(
        "library L\nenum E\n  Gr\xF6\xDF"
        "e = &O17\n  Plus = +3&\n  Mask = &HFF%\nend\n",
        error);
    ASSERT_TRUE(library) << error;
    const auto* values = library->objGetType("E");
    ASSERT_NE(values, nullptr);
    ASSERT_EQ(values->Members.size(), 3u);
    // The name is kept exactly as written.
    EXPECT_EQ(values->Members[0].Name,
              "Gr\xF6\xDF"
              "e");
    // 015 octal: 1*8 + 7 = 15.
    EXPECT_EQ(values->Members[0].Value, 15);
    EXPECT_EQ(values->Members[1].Value, 3);
    EXPECT_EQ(values->Members[2].Value, 255);
}

TEST(TypeLibraryParse, ErrorsNameTheLineAndCause) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"", "test.tlib:0: no library line"},
        {"enum E\nend\n", "test.tlib:1: a type before the library line"},
        {"library L\nenum E\n  A = 1\n", "test.tlib:3: type 'E' lacks its end"},
        {"library L\nenum E\n  A\nend\n", "test.tlib:3: enumeration member without '='"},
        {"library L\nenum E\n  A = 99999999999\nend\n", "test.tlib:3: invalid value for 'A'"},
        {"library L\nenum E\n  A = &H1FFFFFFFF\nend\n", "test.tlib:3: invalid value for 'A'"},
        {"library L\nenum E\n  A = &O8\nend\n", "test.tlib:3: invalid value for 'A'"},
        // The multiplication sign is no letter of the code page.
        {"library L\nenum E\n  A\xD7"
         "B = 1\nend\n",
         "test.tlib:3: invalid member name 'A\xD7"
         "B'"},
        {"library L\nclass C\n  propery X\nend\n", "test.tlib:3: unknown member keyword 'propery'"},
        {"library L\nclass C\n  field X As Long\nend\n", "test.tlib:3: 'field' does not belong in this kind of type"},
        {"library L\nrecord R\n  property X\nend\n", "test.tlib:3: 'property' does not belong in this kind of type"},
        {"library L\nclass C\nend\nclass c\nend\n", "test.tlib:4: duplicate type 'c'"},
        {"library L\nclass C : Missing\nend\n", "test.tlib:2: unknown base type 'Missing'"},
        {"library L\nclass C visible\nend\n", "test.tlib:2: unknown type flag 'visible'"},
        {"library L\nclass C\n  method M(a As Long\nend\n", "test.tlib:3: parameter list without ')'"},
        {"library L\nclass C\n  method M As 9x\nend\n", "test.tlib:3: invalid type '9x'"},
        {"library L\nguid ../../etc/passwd\n", "test.tlib:2: invalid GUID"},
        {"library L\nstruct S\n", "test.tlib:2: unknown keyword 'struct'"},
        {"library L\nalias A Long\n", "test.tlib:2: alias without '='"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.expected) << c.text;
    }
}

// 5000 characters exceed the 4096 limit; the line is refused even though it is a comment.
TEST(TypeLibraryParse, RefusesOverlongLines) {
    std::string error;
    EXPECT_FALSE(Parse("library L\n# " + std::string(5000, 'x') + "\n", error));
    EXPECT_EQ(error, "test.tlib:2: line longer than 4096 characters");
}

// Keys made of letters, digits, braces, hyphens and dots pass. Empty keys, "..", slashes,
// backslashes and spaces are refused.
TEST(TypeLibraryKeys, OnlyPlainCharactersAreKeys) {
    struct Case {
        const char* key;
        bool safe;
    };
    const Case cases[] = {
        {"{00020430-0000-0000-C000-000000000046}", true},
        {"msado15.dll", true},
        {"ADODB", true},
        {"", false},
        {"../x", false},
        {"a\\b", false},
        {"a b", false},
        {"x\xE9", false},
    };
    for (const auto& c : cases) EXPECT_EQ(bIsSafeLibraryKey(c.key), c.safe) << c.key;
}

// Name, kind, GUID and path are fixed at construction, and every other member returns a constant,
// so catalog lookups can depend only on these four.
class FakeReference : public host::Reference {
public:
    FakeReference(std::string name, host::vbext_RefKind kind, std::string guid, std::string path)
        : m_sName(std::move(name)), m_eKind(kind), m_sGuid(std::move(guid)), m_sPath(std::move(path)) {}
    std::string Name() override { return m_sName; }
    host::vbext_RefKind Type() override { return m_eKind; }
    std::string Guid() override { return m_sGuid; }
    long Major() override { return 1; }
    long Minor() override { return 0; }
    std::string FullPath() override { return m_sPath; }
    std::string Description() override { return ""; }
    bool BuiltIn() override { return false; }
    bool IsBroken() override { return false; }

private:
    std::string m_sName;
    host::vbext_RefKind m_eKind;
    std::string m_sGuid;
    std::string m_sPath;
};

class TypeLibraryCatalogTest : public ::testing::Test {
protected:
    // Each test gets its own folder under the test output, named after the test and emptied first,
    // so earlier runs leave nothing behind.
    void SetUp() override {
        m_folder = fs::path(VANTIX_TEST_OUTPUT) / "typelib_catalog" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "libs");
        Write("libs/good.tlib", "library Good\nguid {AAAA}\nfile good.dll\nclass Thing\nend\n");
        // A class line without a name makes this file fail to parse and adds one entry to
        // Errors().
        Write("libs/broken.tlib", "library Broken\nclass\n");
        // A good library text with the .txt extension, which the catalog must not load.
        Write("libs/notes.txt", "library Ignored\n");
        // A description outside the folder: neither a path nor a link may reach it.
        Write("outside.tlib", "library Outside\nguid {BBBB}\n");
        // Creating the link can fail, for example without the needed permission. ec takes the
        // error so that SetUp goes on, and the tests then run without the link.
        std::error_code ec;
        fs::create_symlink(m_folder / "outside.tlib", m_folder / "libs" / "linked.tlib", ec);
    }

    void Write(const std::string& name, const std::string& text) {
        // Binary mode writes the text without newline translation.
        std::ofstream(m_folder / name, std::ios::binary) << text;
    }

    fs::path m_folder;
};

// Name, GUID and file name are matched without case. A name carrying a path does not reach
// outside.tlib either.
TEST_F(TypeLibraryCatalogTest, FindsDescriptionsInsideTheFolderOnly) {
    TypeLibraryCatalog catalog((m_folder / "libs").string());
    ASSERT_TRUE(catalog.objFindByName("GOOD"));
    EXPECT_EQ(catalog.objFindByGuid("{aaaa}")->Name(), "Good");
    EXPECT_EQ(catalog.objFindByFileName("Good.DLL")->Name(), "Good");
    EXPECT_FALSE(catalog.objFindByName("Ignored"));
    EXPECT_FALSE(catalog.objFindByName("Outside"));
    EXPECT_FALSE(catalog.objFindByGuid("{BBBB}"));
    EXPECT_FALSE(catalog.objFindByName("../outside"));
    EXPECT_FALSE(catalog.objFindByName("Broken"));
    // Only broken.tlib reports an error; notes.txt and the link add none.
    ASSERT_EQ(catalog.Errors().size(), 1u);
    EXPECT_EQ(catalog.Errors()[0], "broken.tlib:2: invalid type name ''");
}

TEST_F(TypeLibraryCatalogTest, RefusesFilesOverTheSizeCap) {
    // MaxFileSize '#' characters plus the header line put the file over the cap. The catalog
    // records the error, skips the file and still loads the others.
    Write("libs/huge.tlib", "library Huge\n" + std::string(TypeLibraryCatalog::MaxFileSize, '#'));
    TypeLibraryCatalog catalog((m_folder / "libs").string());
    EXPECT_FALSE(catalog.objFindByName("Huge"));
    EXPECT_TRUE(catalog.objFindByName("Good"));
    EXPECT_NE(std::find(catalog.Errors().begin(), catalog.Errors().end(), "huge.tlib: file larger than the size cap"),
              catalog.Errors().end());
}

TEST_F(TypeLibraryCatalogTest, ReferencesFindByGuidThenNameThenFileName) {
    TypeLibraryCatalog catalog((m_folder / "libs").string());
    struct Case {
        FakeReference reference;
        const char* expected;  // nullptr: nothing
    };
    const std::string outside = (m_folder / "outside.tlib").string();
    // Row one matches by GUID despite another name; row two matches by name with an unknown GUID;
    // rows three and four match by the file name at the end of a Windows path and a POSIX path. A
    // project reference finds nothing, even with a matching name.
    Case cases[] = {
        {FakeReference("Other", host::vbext_rk_TypeLib, "{AAAA}", outside), "Good"},
        {FakeReference("good", host::vbext_rk_TypeLib, "{CCCC}", outside), "Good"},
        {FakeReference("Renamed", host::vbext_rk_TypeLib, "{CCCC}", "C:\\Windows\\good.dll"), "Good"},
        {FakeReference("Renamed", host::vbext_rk_TypeLib, "", "/usr/lib/good.dll"), "Good"},
        // The path of a reference is never opened, even when it names a readable description.
        {FakeReference("Outside", host::vbext_rk_TypeLib, "{BBBB}", outside), nullptr},
        {FakeReference("Good", host::vbext_rk_Project, "", ""), nullptr},
    };
    for (auto& c : cases) {
        const auto library = catalog.objFindForReference(c.reference);
        if (c.expected == nullptr) {
            EXPECT_FALSE(library) << c.reference.Name();
        } else {
            ASSERT_TRUE(library) << c.reference.Name();
            EXPECT_EQ(library->Name(), c.expected);
        }
    }
}

// Every shipped library must be found by name, GUID and file name, and all three lookups must
// return the same object.
TEST(ShippedTypeLibraries, AllParseAndAreFoundByTheirIdentity) {
    TypeLibraryCatalog catalog(std::string(VANTIX_SOURCE_SHARE) + "/typelibs");
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(catalog.Errors().empty()) << catalog.Errors().front();
    struct Case {
        const char* name;
        const char* guid;
        const char* file;
    };
    const Case cases[] = {
        {"VBA", "{000204EF-0000-0000-C000-000000000046}", "VBE7.DLL"},
        {"VB", "{FCFB3D2E-A0FA-1068-A738-08002B3371B5}", "VB6.OLB"},
        {"MSForms", "{0D452EE1-E08F-101A-852E-02608C4D0BB4}", "FM20.DLL"},
        {"stdole", "{00020430-0000-0000-C000-000000000046}", "stdole2.tlb"},
        {"Scripting", "{420B2830-E718-11CF-893D-00A0C9054228}", "scrrun.dll"},
        {"ADODB", "{00000205-0000-0010-8000-00AA006D2EA4}", "msado15.dll"},
        {"Office", "{2DF8D04C-5BFA-101B-BDE5-00AA0044DE52}", "MSO.DLL"},
        {"Excel", "{00020813-0000-0000-C000-000000000046}", "EXCEL.EXE"},
    };
    for (const auto& c : cases) {
        const auto byName = catalog.objFindByName(c.name);
        ASSERT_TRUE(byName) << c.name;
        EXPECT_EQ(catalog.objFindByGuid(c.guid), byName) << c.name;
        EXPECT_EQ(catalog.objFindByFileName(c.file), byName) << c.name;
    }
}

// Every named type a shipped description uses must exist where it points, so that member types
// resolve.
TEST(ShippedTypeLibraries, NamedTypesPointAtExistingTypes) {
    TypeLibraryCatalog catalog(std::string(VANTIX_SOURCE_SHARE) + "/typelibs");
    for (const auto& library : catalog.Libraries()) {
        // A reference with no library name points into its own library; otherwise the named
        // library must be in the catalog and hold the type. ASSERT_TRUE returns only from the
        // lambda, so the loops go on to the next reference.
        const auto check = [&](const LibraryTypeRef& ref, const std::string& where) {
            if (!ref.bIsNamed()) return;
            const auto owner = ref.sLibraryName.empty() ? library : catalog.objFindByName(ref.sLibraryName);
            ASSERT_TRUE(owner) << library->Name() << " " << where << ": library " << ref.sLibraryName;
            EXPECT_NE(owner->objGetType(ref.sTypeName), nullptr)
                << library->Name() << " " << where << ": " << ref.sTypeName;
        };
        for (const auto& type : library->Types()) {
            check(type.AliasOf, type.Name);
            for (const auto& member : type.Members) {
                check(member.ReturnType, type.Name + "." + member.Name);
                for (const auto& parameter : member.Parameters) {
                    check(parameter.Type, type.Name + "." + member.Name + "(" + parameter.Name + ")");
                }
            }
        }
    }
}

}  // namespace
}  // namespace vantix::code
