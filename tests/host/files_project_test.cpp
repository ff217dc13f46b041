// Projects on disk: loading folders of exported files into the in-memory editor and saving them back.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <map>

#include "files_test_support.h"
#include "host/files/project_folder.h"
#include "platform/platform_test_support.h"

namespace vantix::host::files {
namespace {

namespace fs = std::filesystem;
using namespace testing;

std::shared_ptr<memory::MemoryComponent> FindComponent(const LoadResult& loaded, const std::string& name) {
    for (const ProjectFolder& folder : loaded.projects)
        for (std::size_t i = 0; i < folder.components.size(); ++i)
            if (folder.components[i].name == name) return folder.memoryComponents[i];
    return nullptr;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

ino_t Inode(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

std::vector<std::string> SnapshotFiles(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(folder))
        out.push_back(entry.path().filename().string() + "\n" + ReadBytes(entry.path()));
    std::sort(out.begin(), out.end());
    return out;
}

// The procedure bounds a module gets from the loader, which reads them along with the file, are
// those the editor finds when it reads the same lines itself.
TEST(ProjectFiles, LoadedProcedureBoundsMatchTheEditorsOwnReading) {
    const std::vector<fs::path> folders = {FixturePath("windows_export"), FixturePath("git_checkout"),
                                           fs::path(VANTIX_EXAMPLES) / "Invoicing"};
    for (const fs::path& source : folders) {
        SCOPED_TRACE(source.string());
        auto vbe = NewEditor();
        LoadResult loaded = LoadProjects(*vbe, {source.string()});
        auto fresh = NewEditor()->AddProject({});
        for (const ProjectFolder& folder : loaded.projects)
            for (std::size_t i = 0; i < folder.components.size(); ++i) {
                auto& loadedCode = *folder.memoryComponents[i]->Code();
                auto freshCode = fresh->AddComponent("Fresh" + std::to_string(i), vbext_ct_StdModule)->Code();
                freshCode->LoadLines(loadedCode.AllLines().ToVector());
                SCOPED_TRACE(folder.components[i].name);
                ASSERT_EQ(loadedCode.CountOfDeclarationLines(), freshCode->CountOfDeclarationLines());
                for (long line = 1; line <= loadedCode.CountOfLines(); ++line) {
                    vbext_ProcKind loadedKind, freshKind;
                    std::string name = loadedCode.ProcOfLine(line, loadedKind);
                    ASSERT_EQ(name, freshCode->ProcOfLine(line, freshKind)) << "line " << line;
                    ASSERT_EQ(loadedKind, freshKind);
                    if (name.empty()) continue;
                    EXPECT_EQ(loadedCode.ProcStartLine(name, loadedKind), freshCode->ProcStartLine(name, freshKind));
                    EXPECT_EQ(loadedCode.ProcBodyLine(name, loadedKind), freshCode->ProcBodyLine(name, freshKind));
                    EXPECT_EQ(loadedCode.ProcCountLines(name, loadedKind), freshCode->ProcCountLines(name, freshKind));
                }
            }
    }
}

// Every fixture folder and the example project: rendering each unchanged module gives the bytes
// it was read from, and saving an unchanged project writes nothing.
TEST(ProjectFiles, UnchangedProjectsRoundTripByteForByte) {
    const std::vector<std::pair<fs::path, std::string>> folders = {
        {FixturePath("windows_export"), "roundtrip_windows"},
        {FixturePath("git_checkout"), "roundtrip_git"},
        {fs::path(VANTIX_EXAMPLES) / "Invoicing", "roundtrip_example"},
        // Document modules known by their VB_Base, Access forms by the definitions beside them.
        {fs::path(VANTIX_TEST_FIXTURES) / "cli" / "review_patterns" / "document_modules", "roundtrip_documents"},
        {fs::path(VANTIX_TEST_FIXTURES) / "cli" / "review_patterns" / "access_forms", "roundtrip_access"},
    };
    for (const auto& [source, name] : folders) {
        SCOPED_TRACE(source.string());
        ASSERT_TRUE(fs::is_directory(source));
        fs::path copy = CopyToOutput(source, name);
        auto vbe = NewEditor();
        LoadResult loaded = LoadProjects(*vbe, {copy.string()});
        ASSERT_EQ(loaded.projects.size(), 1u);
        const ProjectFolder& folder = loaded.projects.front();
        ASSERT_FALSE(folder.components.empty());
        for (std::size_t i = 0; i < folder.components.size(); ++i) {
            const ComponentFile& file = folder.components[i];
            EXPECT_EQ(RenderComponent(file, *folder.memoryComponents[i]->Code()), ReadBytes(file.path)) << file.path;
        }
        EXPECT_TRUE(SaveProjects(loaded).written.empty());
        EXPECT_EQ(SnapshotFiles(copy), SnapshotFiles(source));
    }
}

TEST(ProjectFiles, HeaderAndMemberAttributesAreHiddenFromTheModule) {
    auto vbe = NewEditor();
    LoadResult loaded =
        LoadProjects(*vbe, {FixturePath("windows_export").string(), FixturePath("git_checkout").string()});
    auto items = FindComponent(loaded, "Items")->Code();
    const std::vector<std::string> itemsLines = {"Option Explicit",
                                                 "",
                                                 "Private m_colItems As Collection",
                                                 "Private WithEvents m_objApp As Application",
                                                 "",
                                                 "Private Sub Class_Initialize()",
                                                 "    Set m_colItems = New Collection",
                                                 "End Sub",
                                                 "",
                                                 "Public Property Get Item(ByVal vIndex As Variant) As Variant",
                                                 "    Item = m_colItems(vIndex)",
                                                 "End Property",
                                                 "",
                                                 "Public Property Get NewEnum() As IUnknown",
                                                 "    Set NewEnum = m_colItems.[_NewEnum]",
                                                 "End Property",
                                                 "",
                                                 "Public Function Count() As Long",
                                                 "    Count = m_colItems.Count",
                                                 "End Function"};
    EXPECT_EQ(items->AllLines(), itemsLines);

    auto main = FindComponent(loaded, "Main")->Code();
    EXPECT_EQ(
        main->Lines(6, 3),
        "Public Sub Hello(ByVal sName As String, _\r\n                 Optional ByVal bLoud As Boolean = False)\r\n"
        "    Dim sText As String");
    EXPECT_EQ(main->Lines(2, 1), "' Entry points of the caf\xE9 ledger.");

    // An Attribute line that follows no declaration is code, as the editor shows it.
    auto helpers = FindComponent(loaded, "Helpers")->Code();
    EXPECT_EQ(helpers->Lines(10, 1), "Attribute Note.VB_Description = \"not hidden: not under a declaration\"");
    EXPECT_EQ(helpers->Lines(2, 1), "' na\xEFve caf\xE9 helpers, saved by an editor as UTF-8");

    // A class exported without the VERSION block still hides its attribute lines.
    EXPECT_EQ(FindComponent(loaded, "Plain")->Code()->Lines(1, 1), "Option Explicit");
}

TEST(ProjectFiles, ComponentsTakeTypeNameAndPropertiesFromTheirFiles) {
    auto vbe = NewEditor();
    LoadResult loaded =
        LoadProjects(*vbe, {FixturePath("windows_export").string(), FixturePath("git_checkout").string()});
    struct Case {
        std::string name;
        vbext_ComponentType type;
        std::optional<std::int32_t> instancing;
    };
    const Case cases[] = {
        {"Main", vbext_ct_StdModule, std::nullopt},
        {"Items", vbext_ct_ClassModule, 2},                 // exposed, not creatable
        {"Plain", vbext_ct_ClassModule, 1},                 // not exposed
        {"ThisWorkbook", vbext_ct_Document, std::nullopt},  // a .cls the manifest names as a document
        {"Sheet1", vbext_ct_Document, std::nullopt},        // .doccls, named after its file
        {"Helpers", vbext_ct_StdModule, std::nullopt},      // no VB_Name: named after its file
        {"Unicode", vbext_ct_StdModule, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto component = FindComponent(loaded, c.name);
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->Name(), c.name);
        EXPECT_EQ(component->Type(), c.type);
        if (c.instancing) {
            EXPECT_EQ(component->Properties()->Item("Instancing")->Value(), Variant(*c.instancing));
        }
    }
    // Project order follows the file names.
    std::vector<std::string> order;
    for (const ComponentFile& file : loaded.projects[0].components) order.push_back(file.name);
    EXPECT_EQ(order, (std::vector<std::string>{"Items", "Main", "Sheet1", "ThisWorkbook"}));
}

TEST(ProjectFiles, DocumentModulesAndAccessFormsAreKnownFromTheirExports) {
    const fs::path patterns = fs::path(VANTIX_TEST_FIXTURES) / "cli" / "review_patterns";
    auto vbe = NewEditor();
    LoadResult loaded =
        LoadProjects(*vbe, {(patterns / "document_modules").string(), (patterns / "access_forms").string()});
    struct Case {
        std::string name;
        vbext_ComponentType type;
        std::vector<std::string> controls;
    };
    const Case cases[] = {
        {"ThisWorkbook", vbext_ct_Document, {}},  // Attribute VB_Base = "0{...}"
        {"Sheet1", vbext_ct_Document, {}},
        {"Ledger", vbext_ct_ClassModule, {}},  // the same header without VB_Base
        // No VB_Base, but a document's attributes: a default instance, public, not creatable.
        {"Sheet2", vbext_ct_Document, {}},
        {"Factory", vbext_ct_ClassModule, {}},  // a default instance alone makes no document
        {"Form_frmOrders", vbext_ct_Document, {"Detail", "txtQuantity", "cmdSave"}},  // frmOrders.form, UTF-8
        {"Report_rptSales", vbext_ct_Document, {"Detail", "txtTotal", "lblTitle"}},   // rptSales.report, UTF-16
        {"Form_frmBroken", vbext_ct_ClassModule, {}},                                 // its definition never closes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto component = FindComponent(loaded, c.name);
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->Type(), c.type);
        std::vector<std::string> controls;
        for (const memory::ControlInfo& control : component->DesignerControls()) controls.push_back(control.name);
        EXPECT_EQ(controls, c.controls);
    }
    // Only the definition that promised to be one and is not is named; notes.txt is any text.
    ASSERT_EQ(loaded.warnings.size(), 1u);
    EXPECT_NE(loaded.warnings[0].find("frmBroken.form: skipped, line 3: Begin without End"), std::string::npos)
        << loaded.warnings[0];
}

TEST(ProjectFiles, AnAccessDefinitionSavedAsBasIsNoModule) {
    const fs::path folder = EmptyOutputFolder("access_bas");
    WriteBytes(folder / "frmMain.bas",
               "Version =21\r\nVersionRequired =20\r\nBegin Form\r\n    Begin\r\n"
               "        Begin CommandButton\r\n            Name =\"cmdGo\"\r\n"
               "        End\r\n    End\r\nEnd\r\n");
    WriteBytes(folder / "frmMain.cls",
               "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
               "Attribute VB_Name = \"Form_frmMain\"\r\nPrivate Sub cmdGo_Click()\r\nEnd Sub\r\n");
    auto vbe = NewEditor();
    LoadResult loaded = LoadProjects(*vbe, {folder.string()});
    ASSERT_EQ(loaded.projects.at(0).components.size(), 1u);
    auto component = FindComponent(loaded, "Form_frmMain");
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->Type(), vbext_ct_Document);
    ASSERT_EQ(component->DesignerControls().size(), 1u);
    EXPECT_EQ(component->DesignerControls()[0].name, "cmdGo");
    EXPECT_TRUE(loaded.warnings.empty());
}

TEST(ProjectFiles, ManifestDescribesTheProjectAndItsReferences) {
    auto vbe = NewEditor();
    fs::path plain = FixturePath("git_checkout");
    LoadResult loaded = LoadProjects(*vbe, {FixturePath("windows_export").string(), plain.string()});
    ASSERT_EQ(vbe->Projects().size(), 2u);
    auto ledger = vbe->Projects()[0];
    EXPECT_EQ(ledger->Name(), "Ledger");
    EXPECT_EQ(ledger->Description(), "Caf\xE9 ledger");
    EXPECT_EQ(ledger->HelpContextID(), 12);
    EXPECT_EQ(ledger->FileName(), "C:\\Work\\Ledger.xlsm");
    EXPECT_EQ(ledger->Type(), vbext_pt_HostProject);
    auto references = ledger->References();
    ASSERT_EQ(references->Count(), 2);
    EXPECT_EQ(references->Item(1)->Name(), "VBA");
    EXPECT_TRUE(references->Item(1)->BuiltIn());
    EXPECT_EQ(references->Item(2)->Name(), "Scripting");
    EXPECT_EQ(references->Item(2)->Guid(), "{420B2830-E718-11CF-893D-00A0C9054228}");
    EXPECT_EQ(references->Item(2)->Major(), 1);
    EXPECT_EQ(references->Item(2)->FullPath(), "C:\\Windows\\System32\\scrrun.dll");
    EXPECT_EQ(references->Item(2)->Description(), "Microsoft Scripting Runtime");

    // Without a manifest the folder names the project and its path is the file name.
    auto second = vbe->Projects()[1];
    EXPECT_EQ(second->Name(), "git_checkout");
    EXPECT_EQ(second->FileName(), fs::absolute(plain).lexically_normal().string());
}

TEST(ProjectFiles, ManifestErrorsNameTheLine) {
    struct Case {
        std::string text;
        long line;
        std::string cause;
    };
    const Case cases[] = {
        {"[Project]\nHelpContextID = twelve\n", 2, "not a number"},
        // Decimal only: no hexadecimal, and past the 32-bit range is no number either.
        {"[Project]\nHelpContextID = 0x10\n", 2, "not a number"},
        {"[Project]\nHelpContextID = 4294967296\n", 2, "not a number"},
        {"[Reference.x]\nName = A\n", 1, "not a number"},
        {"[Project]\nName\n", 2, "expected key = value"},
        {"Name = Orphan\n", 1, "outside a section"},
        {"[Project]\nColour = red\n", 2, "unknown key"},
        {"[Reference.1]\nName = A\n[Reference.1]\nName = B\n", 3, "listed twice"},
        {"[Project\n", 1, "without ]"},
        {"[Macros]\n", 1, "unknown section"},
        {"[Project]\nType = 7\n", 2, "100 or 101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseManifest(c.text, "p.ini", "folder", "/folder");
            ADD_FAILURE() << "accepted";
        } catch (const LoadError& error) {
            EXPECT_EQ(error.Line(), c.line);
            EXPECT_NE(error.Cause().find(c.cause), std::string::npos) << error.Cause();
        }
    }
}

TEST(ProjectFiles, FilesThatAreNotExportsAreSkippedWithAWarning) {
    fs::path folder = CopyToOutput(FixturePath("git_checkout"), "skipped");
    WriteBytes(folder / "Binary.bas", std::string("MZ\x90\0\x03\0\0\0", 8));
    WriteBytes(folder / "Wide.bas", std::string("\xFF\xFE"
                                                "A\0t\0t\0r\0",
                                                10));
    auto vbe = NewEditor();
    LoadResult loaded = LoadProjects(*vbe, {folder.string()});
    for (const std::string name : {"AccessForm.frm", "Binary.bas", "Wide.bas"}) {
        bool warned = std::any_of(loaded.warnings.begin(), loaded.warnings.end(),
                                  [&](const std::string& w) { return w.find(name) != std::string::npos; });
        EXPECT_TRUE(warned) << name;
    }
    std::vector<std::string> names;
    for (const ComponentFile& file : loaded.projects[0].components) names.push_back(file.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Helpers", "Mixed", "Plain", "Unicode"}));
}

TEST(ProjectFiles, BrokenExportsStopTheLoadAndNameFileAndLine) {
    struct Case {
        std::string file;
        std::string bytes;
        long line;
        std::string cause;
    };
    const Case cases[] = {
        {"Broken.cls", "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nAttribute VB_Name = \"Broken\"\r\n", 2,
         "BEGIN without END"},
        {"Broken.cls", "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nSub X()\r\nEnd Sub\r\n", 2,
         "BEGIN without END"},
        {"Broken.frm",
         "VERSION 5.00\r\nBegin {C62A69F0-16DC-11CE-9E98-00AA00574A4F} Broken \r\n   Caption = \"x\"\r\n"
         "Attribute VB_Name = \"Broken\"\r\n",
         2, "designer section without End"},
        {"Twin.bas", "Attribute VB_Name = \"Main\"\r\nOption Explicit\r\n", 0, "already comes from"},
        {"vantix-project.ini", "[Project]\r\nHelpContextID = x\r\n", 2, "not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fs::path good = CopyToOutput(FixturePath("git_checkout"), "broken_good");
        fs::path folder = CopyToOutput(FixturePath("windows_export"), "broken");
        WriteBytes(folder / c.file, c.bytes);
        std::vector<std::string> before = SnapshotFiles(folder);
        auto vbe = NewEditor();
        try {
            LoadProjects(*vbe, {good.string(), folder.string()});
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& error) {
            EXPECT_EQ(fs::path(error.Path()).filename().string(), c.file);
            EXPECT_EQ(error.Line(), c.line);
            EXPECT_NE(error.Cause().find(c.cause), std::string::npos) << error.Cause();
            std::string expected = error.Path() + (c.line ? ":" + std::to_string(c.line) : "") + ": " + error.Cause();
            EXPECT_EQ(std::string(error.what()), expected);
        }
        EXPECT_TRUE(vbe->Projects().empty());
        EXPECT_EQ(SnapshotFiles(folder), before);
    }
}

// A changed module is written in the encoding, byte-order mark and line ends it came with, and
// every line no edit touched keeps its bytes.
TEST(ProjectFiles, ChangedModulesKeepTheirEncodingAndUntouchedBytes) {
    fs::path folder = CopyToOutput(FixturePath("git_checkout"), "changed");
    std::string unicode = ReadBytes(folder / "Unicode.bas");
    std::string helpers = ReadBytes(folder / "Helpers.bas");
    std::string mixed = ReadBytes(folder / "Mixed.bas");
    std::string plain = ReadBytes(folder / "Plain.cls");
    auto vbe = NewEditor();
    LoadResult loaded = LoadProjects(*vbe, {folder.string()});

    // UTF-8 with a BOM and characters outside Windows-1252, no line end after the last line.
    auto unicodeCode = FindComponent(loaded, "Unicode")->Code();
    ASSERT_EQ(unicodeCode->Lines(4, 1), "Public Function Arrow() As String");
    unicodeCode->ReplaceLine(4, "Public Function Arrow() As Variant");
    unicodeCode->InsertLines(3,
                             "' a\xF1"
                             "adido");  // Windows-1252 text from a feature
    // UTF-8 without a BOM, every character in Windows-1252, LF line ends.
    auto helpersCode = FindComponent(loaded, "Helpers")->Code();
    helpersCode->InsertLines(1, "' \xA9 2024");
    // Mostly CR LF with one LF line that the edit does not touch.
    auto mixedCode = FindComponent(loaded, "Mixed")->Code();
    mixedCode->ReplaceLine(7, "End Sub ' B");

    SaveResult saved = SaveProjects(loaded);
    EXPECT_EQ(saved.written.size(), 3u);
    EXPECT_EQ(ReadBytes(folder / "Unicode.bas"),
              Replaced(Replaced(unicode, "As String", "As Variant"), "caf\xC3\xA9\n\n",
                       "caf\xC3\xA9\n' a\xC3\xB1"
                       "adido\n\n"));
    EXPECT_EQ(ReadBytes(folder / "Helpers.bas"), "' \xC2\xA9 2024\n" + helpers);
    EXPECT_EQ(ReadBytes(folder / "Mixed.bas"), Replaced(mixed, "End Sub\r\n\r\nPublic Sub B()\r\nEnd Sub",
                                                        "End Sub\r\n\r\nPublic Sub B()\r\nEnd Sub ' B"));
    EXPECT_EQ(ReadBytes(folder / "Plain.cls"), plain);
    EXPECT_FALSE(unicodeCode->IsChanged());
    // A second save has nothing left to write.
    EXPECT_TRUE(SaveProjects(loaded).written.empty());
}

// A line replaced by several (text with CR LF from a feature) takes the file's LF ends, and the
// last piece keeps the missing line end of the file's last line.
TEST(ProjectFiles, ReplacingALineWithSeveralKeepsTheFilesLineEnds) {
    fs::path folder = CopyToOutput(FixturePath("git_checkout"), "split_line");
    std::string unicode = ReadBytes(folder / "Unicode.bas");
    auto vbe = NewEditor();
    LoadResult loaded = LoadProjects(*vbe, {folder.string()});
    auto code = FindComponent(loaded, "Unicode")->Code();
    ASSERT_EQ(code->Lines(code->CountOfLines(), 1), "End Function");
    code->ReplaceLine(code->CountOfLines(), "End Function\r\n' ----");
    SaveProjects(loaded);
    EXPECT_EQ(ReadBytes(folder / "Unicode.bas"), unicode + "\n' ----");
}

// Lines replaced one after another (as numbering does) keep each its own line end, and a line
// that becomes several after such a run still gets the file's end for its new pieces.
TEST(ProjectFiles, RunsOfReplacedLinesKeepTheirOwnLineEnds) {
    fs::path folder = CopyToOutput(FixturePath("git_checkout"), "replaced_run");
    auto vbe = NewEditor();
    LoadResult loaded = LoadProjects(*vbe, {folder.string()});
    auto code = FindComponent(loaded, "Mixed")->Code();
    ASSERT_EQ(code->Lines(3, 1), "Public Sub A()");  // the line that ends in LF alone
    for (long line = 1; line <= 5; ++line) code->ReplaceLine(line, code->Lines(line, 1) + " ");
    code->ReplaceLine(6, "Public Sub B()\r\n' b");
    SaveProjects(loaded);
    EXPECT_EQ(ReadBytes(folder / "Mixed.bas"),
              "Attribute VB_Name = \"Mixed\"\r\nOption Explicit \r\n \r\nPublic Sub A() \nEnd Sub \r\n \r\n"
              "Public Sub B()\r\n' b\r\nEnd Sub\r\n");
}

// Lone CR ends and mixed ends: an unchanged file is not written, a changed line keeps its end and a
// new line takes the file's dominant end.
TEST(ProjectFiles, LoneAndMixedLineEndsSurviveEdits) {
    fs::path folder = EmptyOutputFolder("line_ends");
    const std::string loneCr = "Attribute VB_Name = \"Cr\"\rOption Explicit\rSub A()\rEnd Sub\r";
    const std::string mixed = "Attribute VB_Name = \"Mixed\"\r\nSub A()\n\rEnd Sub\r\r\n";
    WriteBytes(folder / "Cr.bas", loneCr);
    WriteBytes(folder / "Mixed.bas", mixed);
    auto vbe = NewEditor();
    LoadResult loaded = LoadProjects(*vbe, {folder.string()});
    EXPECT_TRUE(SaveProjects(loaded).written.empty());
    auto cr = FindComponent(loaded, "Cr")->Code();
    ASSERT_EQ(cr->CountOfLines(), 3);
    EXPECT_EQ(cr->ProcStartLine("A", vbext_pk_Proc), 2);
    cr->ReplaceLine(2, "Sub B()");
    cr->InsertLines(3, "' b");
    auto mixedCode = FindComponent(loaded, "Mixed")->Code();
    ASSERT_EQ(mixedCode->CountOfLines(), 4);
    mixedCode->ReplaceLine(1, "Sub C()");
    mixedCode->InsertLines(4, "' c");
    SaveProjects(loaded);
    EXPECT_EQ(ReadBytes(folder / "Cr.bas"), "Attribute VB_Name = \"Cr\"\rOption Explicit\rSub B()\r' b\rEnd Sub\r");
    EXPECT_EQ(ReadBytes(folder / "Mixed.bas"), "Attribute VB_Name = \"Mixed\"\r\nSub C()\n\rEnd Sub\r' c\r\n\r\n");
}

TEST(ProjectFiles, MemberAttributesFollowTheirMembers) {
    fs::path folder = CopyToOutput(FixturePath("windows_export"), "members");
    std::string main = ReadBytes(folder / "Main.bas");
    std::string items = ReadBytes(folder / "Items.cls");
    auto vbe = NewEditor();
    LoadResult loaded = LoadProjects(*vbe, {folder.string()});

    auto mainCode = FindComponent(loaded, "Main")->Code();
    // Remove Twice (lines 13-16 with the blank above it): its attribute goes with it.
    ASSERT_EQ(mainCode->Lines(14, 1), "Public Function Twice(ByVal lValue As Long) As Long");
    mainCode->DeleteLines(13, 4);
    // Lines above Hello move it down; its attributes stay under its continued declaration.
    mainCode->InsertLines(6, "' greeting\r\n' ----------");

    auto itemsCode = FindComponent(loaded, "Items")->Code();
    itemsCode->InsertLines(3, "Private m_lCount As Long");

    SaveProjects(loaded);
    std::string expectedMain =
        Replaced(main, "\r\nPublic Sub Hello", "\r\n' greeting\r\n' ----------\r\nPublic Sub Hello");
    expectedMain =
        Replaced(expectedMain,
                 "End Sub\r\n\r\nPublic Function Twice(ByVal lValue As Long) As Long\r\n"
                 "Attribute Twice.VB_Description = \"Doubles a value.\"\r\n    Twice = lValue * 2\r\nEnd Function\r\n",
                 "End Sub\r\n");
    EXPECT_EQ(ReadBytes(folder / "Main.bas"), expectedMain);
    EXPECT_EQ(ReadBytes(folder / "Items.cls"),
              Replaced(items, "\r\nPrivate m_colItems", "\r\nPrivate m_lCount As Long\r\nPrivate m_colItems"));

    // Moving the WithEvents variable keeps its attribute with it.
    itemsCode->DeleteLines(5, 1);
    itemsCode->InsertLines(1, "Private WithEvents m_objApp As Application");
    SaveProjects(loaded);
    std::string saved = ReadBytes(folder / "Items.cls");
    EXPECT_NE(saved.find("Attribute VB_Exposed = True\r\nPrivate WithEvents m_objApp As Application\r\n"
                         "Attribute m_objApp.VB_VarHelpID = -1\r\nOption Explicit\r\n"),
              std::string::npos)
        << saved;
}

TEST(ProjectFiles, SavingLeavesNoTemporaryFiles) {
    fs::path folder = CopyToOutput(FixturePath("windows_export"), "atomic");
    auto vbe = NewEditor();
    LoadResult loaded = LoadProjects(*vbe, {folder.string()});
    FindComponent(loaded, "Main")->Code()->ReplaceLine(2, "Option Explicit ' saved");
    SaveProjects(loaded);
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
    EXPECT_EQ(count, 5u);
}

bool SaysNothingWasSaved(const SaveError& error) {
    return !error.SavedInPart() && error.Problems().back() == "nothing was saved: every file keeps its old bytes";
}

std::size_t EntryCount(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// A module that cannot be written (the disk is full) saves nothing: the modules that fitted keep
// their old bytes too, so that running the same edit again after freeing room applies it once.
TEST(ProjectFiles, AModuleThatCannotBeWrittenSavesNothing) {
    fs::path folder = CopyToOutput(FixturePath("git_checkout"), "unwritable");
    auto vbe = NewEditor();
    LoadResult loaded = LoadProjects(*vbe, {folder.string()});
    const std::vector<std::string> before = SnapshotFiles(folder);
    FindComponent(loaded, "Helpers")->Code()->ReplaceLine(1, "' saved");
    FindComponent(loaded, "Mixed")->Code()->InsertLines(1, "' " + std::string(3000, 'x'));  // over the limit
    FindComponent(loaded, "Plain")->Code()->InsertLines(1, "' saved too");
    try {
        platform::testing::FileSizeLimit limit(1000);
        SaveProjects(loaded);
        ADD_FAILURE() << "saved though a file could not be written";
    } catch (const SaveError& error) {
        EXPECT_NE(error.Problems()[0].find("Mixed.bas: Disk full"), std::string::npos) << error.what();
        EXPECT_TRUE(SaysNothingWasSaved(error)) << error.what();
    }
    EXPECT_EQ(SnapshotFiles(folder), before);
    for (const std::string name : {"Helpers", "Mixed", "Plain"})
        EXPECT_TRUE(FindComponent(loaded, name)->Code()->IsChanged());
    // Once the cause is gone, the next save writes all three.
    EXPECT_EQ(SaveProjects(loaded).written.size(), 3u);
    EXPECT_EQ(ReadBytes(folder / "Helpers.bas").substr(0, 8), "' saved\n");
    EXPECT_NE(ReadBytes(folder / "Plain.cls").find("' saved too"), std::string::npos);
}

// Failures at each step of a save, made by the file layer's test hook: before the first rename
// nothing is saved and no temporary file stays; a rename failing part way (or a target that
// another program wrote just before its rename) stops there, and the error lists the files
// replaced and those left as they were.
TEST(ProjectFiles, ASaveIsAllOrNothingUntilItsRenamesBegin) {
    struct Case {
        const char* name;
        platform::WriteStep step;
        const char* target;  // the file whose step fails
        int errnoValue;      // 0: another program appends to the target instead
        std::vector<std::string> replaced;
        std::string cause;
    };
    const Case cases[] = {
        {"disk full on the second file", platform::WriteStep::Write, "Plain.cls", ENOSPC, {}, "Plain.cls: Disk full"},
        {"flush failure", platform::WriteStep::Flush, "Unicode.bas", EIO, {}, "flushing to disk: Device I/O error"},
        {"first rename refused",
         platform::WriteStep::Replace,
         "Helpers.bas",
         EPERM,
         {},
         "Helpers.bas: Path/File access error"},
        {"first target appended to",
         platform::WriteStep::Replace,
         "Helpers.bas",
         0,
         {},
         "Helpers.bas: changed on disk"},
        {"second rename refused",
         platform::WriteStep::Replace,
         "Plain.cls",
         EPERM,
         {"Helpers.bas"},
         "Plain.cls: Path/File access error"},
        {"second target appended to",
         platform::WriteStep::Replace,
         "Plain.cls",
         0,
         {"Helpers.bas"},
         "Plain.cls: changed on disk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path folder = CopyToOutput(FixturePath("git_checkout"), "all_or_nothing");
        auto vbe = NewEditor();
        LoadResult loaded = LoadProjects(*vbe, {folder.string()});
        for (const std::string name : {"Helpers", "Plain", "Unicode"})
            FindComponent(loaded, name)->Code()->InsertLines(1, "' edited");
        std::map<std::string, std::string> before;
        for (const std::string file : {"Helpers.bas", "Plain.cls", "Unicode.bas"})
            before[file] = ReadBytes(folder / file);
        const std::string appended = before[fs::path(c.target).string()] + "' appended elsewhere\n";
        platform::SetWriteFaultHookForTesting([&](platform::WriteStep step, const std::string& target) {
            if (step != c.step || fs::path(target).filename() != c.target) return 0;
            if (c.errnoValue == 0) WriteBytes(target, appended);
            return c.errnoValue;
        });
        try {
            SaveProjects(loaded);
            ADD_FAILURE() << "the save reported success";
        } catch (const SaveError& error) {
            EXPECT_NE(error.Problems()[0].find(c.cause), std::string::npos) << error.what();
            std::vector<std::string> replaced;
            for (const std::string& path : error.Replaced()) replaced.push_back(fs::path(path).filename().string());
            EXPECT_EQ(replaced, c.replaced);
            if (c.replaced.empty())
                EXPECT_TRUE(SaysNothingWasSaved(error)) << error.what();
            else
                EXPECT_EQ(error.LeftAsTheyWere().size(), 2u) << error.what();
        }
        platform::SetWriteFaultHookForTesting({});
        for (const auto& [file, bytes] : before) {
            const bool wasReplaced = std::find(c.replaced.begin(), c.replaced.end(), file) != c.replaced.end();
            if (file == c.target && c.errnoValue == 0)
                EXPECT_EQ(ReadBytes(folder / file), appended) << file;
            else
                EXPECT_EQ(ReadBytes(folder / file) == bytes, !wasReplaced) << file;
        }
        EXPECT_EQ(EntryCount(folder), 5u);
    }
}

// Output that a later load would refuse (a line or a file over the limits) is refused before
// anything is written, naming the file and the line, so that one command's output is always
// another's input.
TEST(ProjectFiles, OutputALoadWouldRefuseIsNotWritten) {
    struct Case {
        const char* name;
        LoadLimits limits;
        std::string message;
    };
    const Case cases[] = {
        {"line", {64ull << 20, 200}, "Plain.cls:3: line would be longer than 200 bytes"},
        {"file", {300, 1u << 20}, "Plain.cls: would be "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path folder = CopyToOutput(FixturePath("git_checkout"), "refused_output");
        auto vbe = NewEditor();
        LoadResult loaded = LoadProjects(*vbe, {folder.string()});
        const std::vector<std::string> before = SnapshotFiles(folder);
        FindComponent(loaded, "Helpers")->Code()->InsertLines(1, "' short");
        FindComponent(loaded, "Plain")->Code()->InsertLines(1, "' " + std::string(400, 'x'));
        try {
            SaveProjects(loaded, c.limits);
            ADD_FAILURE() << "wrote a file a load refuses";
        } catch (const SaveError& error) {
            EXPECT_NE(error.Problems()[0].find(c.message), std::string::npos) << error.what();
            EXPECT_TRUE(SaysNothingWasSaved(error)) << error.what();
        }
        EXPECT_EQ(SnapshotFiles(folder), before);
    }
}

// A module edited back to its own bytes is not written again: same file, same inode.
TEST(ProjectFiles, BytesThatDoNotChangeAreNotRewritten) {
    fs::path folder = CopyToOutput(FixturePath("git_checkout"), "same_bytes");
    auto vbe = NewEditor();
    LoadResult loaded = LoadProjects(*vbe, {folder.string()});
    auto code = FindComponent(loaded, "Plain")->Code();
    const std::string first = code->Lines(1, 1);
    code->InsertLines(1, "' for a moment");
    code->DeleteLines(1, 1);
    code->ReplaceLine(1, first);
    ASSERT_TRUE(code->IsChanged());
    const ino_t inode = Inode(folder / "Plain.cls");
    EXPECT_TRUE(SaveProjects(loaded).written.empty());
    EXPECT_EQ(Inode(folder / "Plain.cls"), inode);
    EXPECT_FALSE(code->IsChanged());
}

// A class holding a member twice with its attribute each time (merged files do) keeps each
// attribute under its own declaration when the module is saved.
TEST(ProjectFiles, DuplicateMembersKeepTheirAttributesWhereTheyStand) {
    fs::path folder = CopyToOutput(FixturePath("duplicate_members"), "duplicate_members");
    const std::string original = ReadBytes(folder / "Merged.cls");
    auto vbe = NewEditor();
    LoadResult loaded = LoadProjects(*vbe, {folder.string()});
    FindComponent(loaded, "Merged")->Code()->InsertLines(1, "' merged");
    ASSERT_EQ(SaveProjects(loaded).written.size(), 1u);
    EXPECT_EQ(ReadBytes(folder / "Merged.cls"), Replaced(original, "Option Explicit", "' merged\r\nOption Explicit"));
}

bool Warned(const LoadResult& loaded, const std::string& text) {
    return std::any_of(loaded.warnings.begin(), loaded.warnings.end(),
                       [&](const std::string& w) { return w.find(text) != std::string::npos; });
}

// Another program (or another run) that changes a file between the load and the save, or a user
// who makes a file read-only, stops the save before anything is written; the save names each file.
TEST(ProjectFiles, FilesChangedOnDiskOrMadeReadOnlyStopTheWholeSave) {
    fs::path folder = CopyToOutput(FixturePath("git_checkout"), "changed_on_disk");
    auto vbe = NewEditor();
    LoadResult loaded = LoadProjects(*vbe, {folder.string()});
    for (const std::string name : {"Helpers", "Mixed", "Plain", "Unicode"})
        FindComponent(loaded, name)->Code()->InsertLines(1, "' edited");
    // Same size, new bytes: only the times and the content tell.
    std::string helpers = ReadBytes(folder / "Helpers.bas");
    helpers[0] = 'o';
    WriteBytes(folder / "Helpers.bas", helpers);
    const std::string mixed = ReadBytes(folder / "Mixed.bas") + "' appended elsewhere\r\n";
    WriteBytes(folder / "Mixed.bas", mixed);
    const std::string plain = ReadBytes(folder / "Plain.cls"), unicode = ReadBytes(folder / "Unicode.bas");
    fs::permissions(folder / "Plain.cls", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    try {
        SaveProjects(loaded);
        ADD_FAILURE() << "saved though files changed since the load";
    } catch (const SaveError& error) {
        ASSERT_EQ(error.Problems().size(), 4u) << error.what();
        EXPECT_NE(error.Problems()[0].find("Helpers.bas: changed on disk"), std::string::npos) << error.what();
        EXPECT_NE(error.Problems()[1].find("Mixed.bas: changed on disk"), std::string::npos) << error.what();
        EXPECT_NE(error.Problems()[2].find("Plain.cls: read-only"), std::string::npos) << error.what();
        EXPECT_TRUE(SaysNothingWasSaved(error)) << error.what();
    }
    EXPECT_EQ(ReadBytes(folder / "Helpers.bas"), helpers);
    EXPECT_EQ(ReadBytes(folder / "Mixed.bas"), mixed);
    EXPECT_EQ(ReadBytes(folder / "Plain.cls"), plain);
    EXPECT_EQ(ReadBytes(folder / "Unicode.bas"), unicode);
    EXPECT_EQ(EntryCount(folder), 5u);
    fs::permissions(folder / "Plain.cls", fs::perms::owner_write, fs::perm_options::add);
}

// A file saved in this run is compared with what the run wrote, not with what it first read.
TEST(ProjectFiles, ASecondSaveInOneRunComparesWithTheFirstSave) {
    fs::path folder = CopyToOutput(FixturePath("git_checkout"), "saved_twice");
    auto vbe = NewEditor();
    LoadResult loaded = LoadProjects(*vbe, {folder.string()});
    auto code = FindComponent(loaded, "Plain")->Code();
    code->InsertLines(1, "' first");
    ASSERT_EQ(SaveProjects(loaded).written.size(), 1u);
    code->InsertLines(1, "' second");
    ASSERT_EQ(SaveProjects(loaded).written.size(), 1u);
    WriteBytes(folder / "Plain.cls", ReadBytes(folder / "Plain.cls") + "' elsewhere\n");
    code->InsertLines(1, "' third");
    EXPECT_THROW(SaveProjects(loaded), SaveError);
}

// Symbolic links that dangle, loop or lead out of the folder are named and skipped; the rest of
// the project loads.
TEST(ProjectFiles, UnusableSymbolicLinksAreSkippedAndNamed) {
    fs::path folder = CopyToOutput(FixturePath("git_checkout"), "links");
    fs::path outside = EmptyOutputFolder("links_outside");
    fs::copy_file(folder / "Plain.cls", outside / "Elsewhere.cls");
    fs::create_symlink("missing.bas", folder / "Dangling.bas");
    fs::create_symlink("LoopB.bas", folder / "LoopA.bas");
    fs::create_symlink("LoopA.bas", folder / "LoopB.bas");
    fs::create_symlink(outside / "Elsewhere.cls", folder / "Outside.cls");
    fs::create_symlink("Helpers.bas", folder / "Alias.bas");  // inside the folder: followed
    auto vbe = NewEditor();
    LoadResult loaded = LoadProjects(*vbe, {folder.string()});
    EXPECT_TRUE(Warned(loaded, "Dangling.bas: skipped, a symbolic link to a missing file"));
    EXPECT_TRUE(Warned(loaded, "LoopA.bas: skipped, a loop of symbolic links"));
    EXPECT_TRUE(Warned(loaded, "LoopB.bas: skipped, a loop of symbolic links"));
    EXPECT_TRUE(Warned(loaded, "Outside.cls: skipped, a symbolic link that leads out of the project folder"));
    std::vector<std::string> names;
    for (const ComponentFile& file : loaded.projects.at(0).components) names.push_back(file.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Alias", "Helpers", "Mixed", "Plain", "Unicode"}));
}

TEST(ProjectFiles, AFolderGivenTwiceIsReadOnce) {
    fs::path folder = CopyToOutput(FixturePath("git_checkout"), "twice");
    fs::create_directory_symlink(folder, FilesOutputRoot() / "twice_link");
    auto vbe = NewEditor();
    LoadResult loaded =
        LoadProjects(*vbe, {folder.string(), folder.string() + "/", (FilesOutputRoot() / "twice_link").string()});
    EXPECT_EQ(loaded.projects.size(), 1u);
    EXPECT_EQ(std::count_if(loaded.warnings.begin(), loaded.warnings.end(),
                            [](const std::string& w) { return w.find("the same folder as") != std::string::npos; }),
              2);
}

// Files over the size limit and lines over the length limit are refused before they are parsed,
// naming the file and the line; lone CR line ends count as line ends.
TEST(ProjectFiles, FilesAndLinesOverTheLimitsAreRefused) {
    struct Case {
        std::string bytes;
        long line;  // 0: the whole file is refused
        std::string cause;
    };
    const std::string longLine(200, 'x');
    const Case cases[] = {
        {"Attribute VB_Name = \"M\"\r\n' " + std::string(1000, 'x') + "\r\n", 0, "too large"},
        {"Attribute VB_Name = \"M\"\r\n' " + longLine + "\r\n", 2, "line longer than 100 bytes"},
        {"Attribute VB_Name = \"M\"\r' a\r' b\r' " + longLine + "\r", 4, "line longer than 100 bytes"},
        {"Attribute VB_Name = \"M\"\n\r' " + longLine, 3, "line longer than 100 bytes"},
    };
    LoadLimits limits;
    limits.maxFileBytes = 600;
    limits.maxLineBytes = 100;
    for (const Case& c : cases) {
        fs::path folder = EmptyOutputFolder("limits");
        WriteBytes(folder / "Big.bas", c.bytes);
        auto vbe = NewEditor();
        try {
            LoadProjects(*vbe, {folder.string()}, limits);
            ADD_FAILURE() << "loaded " << c.cause;
        } catch (const LoadError& error) {
            EXPECT_EQ(error.Path(), (folder / "Big.bas").string());
            EXPECT_EQ(error.Line(), c.line) << error.what();
            EXPECT_NE(error.Cause().find(c.cause), std::string::npos) << error.what();
        }
    }
    // Within the limits, the same module loads.
    fs::path folder = EmptyOutputFolder("limits");
    WriteBytes(folder / "Small.bas", "Attribute VB_Name = \"M\"\r\n' " + std::string(97, 'x') + "\r\n");
    auto vbe = NewEditor();
    EXPECT_EQ(LoadProjects(*vbe, {folder.string()}, limits).projects.at(0).components.size(), 1u);
}

TEST(ProjectFiles, MissingFolderIsAnError) {
    auto vbe = NewEditor();
    EXPECT_THROW(LoadProjects(*vbe, {(FixturePath("") / "no_such_folder").string()}), LoadError);
    EXPECT_TRUE(vbe->Projects().empty());
}

}  // namespace
}  // namespace vantix::host::files

namespace vantix::host::files {
namespace {

using namespace testing;

std::size_t IndexOf(const ProjectFolder& folder, const std::string& name) {
    for (std::size_t i = 0; i < folder.components.size(); ++i)
        if (folder.components[i].name == name) return i;
    return folder.components.size();
}

// A module another program changed is read again as loaded: its text follows the file, it counts
// as unchanged, and a later edit saves with the new file's bytes kept.
TEST(ReloadComponent, TakesTheFileAsAnotherProgramLeftIt) {
    const fs::path folderPath = CopyToOutput(fs::path(VANTIX_EXAMPLES) / "Invoicing", "reload");
    auto vbe = NewEditor();
    LoadResult loaded = LoadProjects(*vbe, {folderPath.string()});
    ProjectFolder& folder = loaded.projects[0];
    const std::size_t index = IndexOf(folder, "ModFormat");
    ASSERT_LT(index, folder.components.size());
    std::vector<std::string> warnings;
    // Untouched, or touched with the same bytes: nothing to read again.
    EXPECT_FALSE(ReloadComponent(folder, index, warnings));

    const fs::path file = folderPath / "ModFormat.bas";
    std::string bytes = ReadBytes(file);
    const std::string added = "' Added elsewhere\r\n";
    bytes.insert(bytes.find("Option Explicit"), added);
    WriteBytes(file, bytes);
    auto code = folder.memoryComponents[index]->Code();
    code->ReplaceLine(1, "' edited here");
    ASSERT_TRUE(ReloadComponent(folder, index, warnings));
    EXPECT_FALSE(code->IsChanged());
    EXPECT_NE(code->Lines(1, code->CountOfLines()).find("' Added elsewhere"), std::string::npos);
    EXPECT_EQ(code->Lines(1, code->CountOfLines()).find("' edited here"), std::string::npos);
    EXPECT_TRUE(SaveProjects(loaded).written.empty());
    EXPECT_EQ(ReadBytes(file), bytes);

    // A later edit is saved over the new file, not over the old one.
    code->InsertLines(code->CountOfLines() + 1, "' last");
    EXPECT_EQ(SaveProjects(loaded).written, std::vector<std::string>{file.string()});
    EXPECT_EQ(ReadBytes(file).find(added), bytes.find(added));
}

TEST(ReloadComponent, RefusesABrokenFileOrAnotherComponentAndKeepsTheText) {
    const fs::path folderPath = CopyToOutput(fs::path(VANTIX_EXAMPLES) / "Invoicing", "reload_refused");
    auto vbe = NewEditor();
    LoadResult loaded = LoadProjects(*vbe, {folderPath.string()});
    ProjectFolder& folder = loaded.projects[0];
    const std::size_t index = IndexOf(folder, "ModFormat");
    auto code = folder.memoryComponents[index]->Code();
    const std::string before = code->Lines(1, code->CountOfLines());
    const fs::path file = folderPath / "ModFormat.bas";
    const std::string original = ReadBytes(file);
    const std::pair<std::string, std::string> cases[] = {
        {"Attribute VB_Name = \"Other\"\r\nOption Explicit\r\n", "now holds component Other instead of ModFormat"},
        {"Attribute VB_Name = \"ModFormat\"\r\n' a line over the limit\r\n", "line longer than 30 bytes"},
    };
    LoadLimits limits;
    limits.maxLineBytes = 30;
    for (const auto& [text, message] : cases) {
        WriteBytes(file, text);
        std::vector<std::string> warnings;
        try {
            ReloadComponent(folder, index, warnings, limits);
            ADD_FAILURE() << "no error for " << text;
        } catch (const LoadError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("ModFormat.bas"), std::string::npos) << error.what();
        }
        EXPECT_EQ(code->Lines(1, code->CountOfLines()), before);
    }
    WriteBytes(file, original);
}

}  // namespace
}  // namespace vantix::host::files
