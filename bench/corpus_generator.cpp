/*
 * Builds a folder of synthetic exported VBA modules for benchmarks, plus one fixed in-memory
 * module. GenerateCorpus walks the module numbers and gives each a ModuleWriter. All writers share
 * one std::mt19937 seeded from the options. Each writer writes declarations, then whole procedures
 * until the module reaches its share of lines, and the result goes to a .bas or .cls file behind a
 * header. EnsureCorpus wraps this in a cache folder guarded by a stamp file and regenerates only
 * when the stamp differs from the options. long_module::Lines uses no randomness and returns the
 * same lines on every call.
 */
#include "corpus_generator.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace vantix::bench {
namespace {

// Word lists for the template Pick: a procedure name joins a verb, a noun and a number, and kTypes
// fills return and property types.
const char* const kNouns[] = {"Customer", "Order", "Invoice",  "Product", "Account",  "Report",
                              "Sheet",    "Range", "Record",   "Ledger",  "Budget",   "Item",
                              "Payment",  "Stock", "Supplier", "Region",  "Employee", "Task"};
const char* const kVerbs[] = {"Load",   "Save",   "Update", "Validate", "Calculate", "Format",
                              "Export", "Import", "Find",   "Build",    "Refresh",   "Clear"};
const char* const kTypes[] = {"Long", "String",   "Double",  "Boolean", "Variant",
                              "Date", "Currency", "Integer", "Object",  "Collection"};

// Collects one module's text in memory with CRLF line ends, counting lines and procedures. It
// holds a reference to the caller's generator, so the generator must outlive the writer and
// consecutive writers continue one random stream. The order of every Pick call therefore decides
// all later output.
class ModuleWriter {
public:
    ModuleWriter(std::mt19937& rng, std::size_t index) : m_rng(rng), m_index(index) {}

    // Each call adds exactly one line and one count, blank lines included; the header that
    // GenerateCorpus prepends is not counted.
    void Line(const std::string& text) {
        m_text += text;
        m_text += "\r\n";
        ++m_lines;
    }
    std::size_t Lines() const { return m_lines; }
    std::size_t Procedures() const { return m_procedures; }
    const std::string& Text() const { return m_text; }

    // A fresh distribution is made on each call over 0..n-1, so all state lives in the shared
    // generator; Pick(6) gives 0 to 5.
    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_rng); }
    // N is deduced as the array's length, so Pick(kVerbs) draws an index from 0 to 11.
    template <std::size_t N>
    const char* Pick(const char* const (&words)[N]) {
        return words[Pick(N)];
    }

    // Names that must not clash across the project carry the module index: the constant's value,
    // the enum, the type and the Declare alias. Class modules get a collection, an event and the
    // default-member and enumerator properties; standard modules get module-level variables
    // instead.
    void Declarations(bool isClass) {
        Line("Option Explicit");
        Line("'");
        Line("' Module " + std::to_string(m_index) + ": generated for benchmarks.");
        Line("'");
        Line("");
        Line("Private Const MODULE_NAME As String = \"Module" + std::to_string(m_index) + "\"");
        // Pick(900) yields 0 to 899, so MAX_ITEMS lies between 100 and 999; this is each module's
        // first draw.
        Line("Private Const MAX_ITEMS As Long = " + std::to_string(100 + Pick(900)));
        Line("");
        Line("Private Enum eState" + std::to_string(m_index));
        Line("    eStateNone = 0");
        Line("    eStateOpen = 1");
        Line("    eStateClosed = 2");
        Line("End Enum");
        Line("");
        Line("Private Type tRecord" + std::to_string(m_index));
        Line("    Id As Long");
        Line("    Name As String * 40");
        Line("    Amount As Currency");
        Line("End Type");
        Line("");
        // Both branches of the conditional compilation are written, and they differ only in
        // PtrSafe.
        Line("#If VBA7 Then");
        Line("Private Declare PtrSafe Function GetTickCount" + std::to_string(m_index) +
             " Lib \"kernel32\" Alias \"GetTickCount\" () As Long");
        Line("#Else");
        Line("Private Declare Function GetTickCount" + std::to_string(m_index) +
             " Lib \"kernel32\" Alias \"GetTickCount\" () As Long");
        Line("#End If");
        Line("");
        if (isClass) {
            Line("Private m_colItems As Collection");
            Line("Private m_sName As String");
            Line("Public Event Changed(ByVal sWhat As String)");
            Line("");
            Line("Public Property Get Item(ByVal vIndex As Variant) As Variant");
            Line("Attribute Item.VB_UserMemId = 0");
            Line("    Item = m_colItems(vIndex)");
            Line("End Property");
            Line("");
            Line("Public Property Get NewEnum() As IUnknown");
            Line("Attribute NewEnum.VB_UserMemId = -4");
            Line("    Set NewEnum = m_colItems.[_NewEnum]");
            Line("End Property");
            Line("");
        } else {
            Line("Public g_lCounter" + std::to_string(m_index) + " As Long");
            Line("Private m_dblTotal As Double, m_bReady As Boolean");
        }
        Line("");
    }

    // The counter is raised first, so procedures are numbered from 1 and their names stay unique
    // within the module even when the verb and noun repeat. shape picks the form: in a class
    // module 0 gives a Property Get/Let pair, odd shapes give Functions, 3 gives a signature
    // continued over three lines, and the rest are Subs.
    void Procedure(bool isClass) {
        ++m_procedures;
        std::string noun = Pick(kNouns);
        std::string verb = Pick(kVerbs);
        std::string name = verb + noun + std::to_string(m_procedures);
        std::string type = Pick(kTypes);
        std::size_t shape = Pick(6);
        Line("'---------------------------------------------------------------------------------------");
        Line("' Procedure : " + name);
        Line("' Purpose   : " + verb + " the " + noun + " data of the current workbook.");
        Line("'---------------------------------------------------------------------------------------");
        if (isClass && shape == 0) {
            Line("Public Property Get " + name + "() As " + type);
            Line("    " + name + " = m_colItems.Count ' current count");
            Line("End Property");
            Line("");
            Line("Public Property Let " + name + "(ByVal vNewValue As " + type + ")");
            Line("    If m_sName <> \"\" Then RaiseEvent Changed(\"" + name + "\")");
            Line("End Property");
            Line("");
            return;
        }
        // For example, shape 5 gives a Function typed with the picked type, and shape 2 or 4 gives
        // a Sub with the two-parameter signature.
        bool isFunction = shape % 2 == 1;
        std::string kw = isFunction ? "Function" : "Sub";
        // Pick(3) is 0 in one case of three, so about a third of procedures are Private.
        std::string scope = Pick(3) == 0 ? "Private " : "Public ";
        if (shape == 3) {
            Line(scope + kw + " " + name + "(ByVal l" + noun + "Id As Long, _");
            // The default value holds a comma and an apostrophe inside quotes, so a reader must
            // take neither as a separator or a comment start.
            Line("        Optional ByVal s" + verb + " As String = \"default, 'quoted'\", _");
            Line("        Optional ByRef r_bResult As Boolean)" + (isFunction ? std::string(" As ") + type : ""));
        } else {
            Line(scope + kw + " " + name + "(ByVal lIndex As Long, sText As String)" +
                 (isFunction ? std::string(" As ") + type : ""));
        }
        Line("    Dim lCount As Long, sMessage As String");
        Line("    Dim objItem As Object");
        Line("");
        Line("    On Error GoTo ErrorHandler");
        // body is 8 to 37 statements; cases 2, 3 and 5 write three lines and case 4 two, so
        // procedure lengths spread further.
        std::size_t body = 8 + Pick(30);
        for (std::size_t i = 0; i < body; ++i) {
            // Pick(8) gives 0 to 7, and 7 falls to default and writes a blank line.
            switch (Pick(8)) {
            case 0: Line("    lCount = lCount + " + std::to_string(i) + " ' running total"); break;
            case 1: Line("    sMessage = \"" + noun + " \" & lCount & \" of \" & MAX_ITEMS"); break;
            case 2:
                Line("    If lCount > MAX_ITEMS Then");
                Line("        Debug.Print MODULE_NAME & \": limit reached\"");
                Line("    End If");
                break;
            case 3:
                // The loop bound 10 + i grows with the statement's position, for example 15 for
                // the sixth statement.
                Line("    For lIndex = 1 To " + std::to_string(10 + i));
                Line("        lCount = lCount + lIndex");
                Line("    Next lIndex");
                break;
            case 4:
                Line("    sMessage = sMessage & \"Line one, \" & _");
                Line("               \"line two\"");
                break;
            case 5:
                Line("    With Application.ActiveSheet");
                Line("        .Range(\"A\" & lCount).Value = sText");
                Line("    End With");
                break;
            case 6: Line("    ' Remember: the " + noun + " list is sorted by id."); break;
            default: Line(""); break;
            }
        }
        // Functions assign lCount to their own name before the labels, so every Function body sets
        // its result.
        if (isFunction) Line("    " + name + " = lCount");
        Line("");
        // Every procedure ends with the labels that its On Error GoTo and Resume refer to.
        Line("ExitProcedure:");
        Line("    Exit " + kw);
        Line("");
        Line("ErrorHandler:");
        Line("    MsgBox \"Error \" & Err.Number & \" in " + name + "\", vbCritical");
        Line("    Resume ExitProcedure");
        Line("End " + kw);
        Line("");
    }

private:
    std::mt19937& m_rng;
    std::size_t m_index;
    std::string m_text;
    std::size_t m_lines = 0;
    std::size_t m_procedures = 0;
};

// All three options go into the stamp, so a change to the line count, the module count or the seed
// makes EnsureCorpus regenerate.
std::string StampText(const CorpusOptions& o) {
    std::ostringstream s;
    s << "corpus v1 " << o.targetLines << ' ' << o.modules << ' ' << o.seed;
    return s.str();
}

}  // namespace

// perModule is an integer share: the defaults give 1,000,000 / 300 = 3333 lines. A module takes
// whole procedures while it is below that, so it overshoots by less than one procedure, and the
// total is at least modules × perModule. options.modules must be at least 1 because it divides.
// When targetLines is below modules, perModule is 0 and each module gets declarations only.
CorpusSummary GenerateCorpus(const std::string& folder, const CorpusOptions& options) {
    fs::create_directories(folder);
    std::mt19937 rng(options.seed);
    CorpusSummary summary;
    const std::size_t perModule = options.targetLines / options.modules;
    for (std::size_t m = 1; m <= options.modules; ++m) {
        // Every fourth module is a class (4, 8, 12 and so on), which makes 75 of the default 300.
        bool isClass = m % 4 == 0;
        ModuleWriter w(rng, m);
        std::string name = (isClass ? "Class" : "Module") + std::to_string(m);
        std::string header;
        if (isClass) {
            // Class files start with the VERSION/BEGIN block and five Attribute lines, and
            // standard modules with VB_Name alone; the header counts toward bytes but not toward
            // lines.
            header = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n";
            header += "Attribute VB_Name = \"" + name + "\"\r\n";
            header += "Attribute VB_GlobalNameSpace = False\r\nAttribute VB_Creatable = False\r\n";
            header += "Attribute VB_PredeclaredId = False\r\nAttribute VB_Exposed = False\r\n";
        } else {
            header = "Attribute VB_Name = \"" + name + "\"\r\n";
        }
        w.Declarations(isClass);
        while (w.Lines() < perModule) w.Procedure(isClass);
        // Binary mode writes the CRLF line ends unchanged, where text mode on Windows would turn
        // each into CR CR LF. An existing file of the same name is overwritten.
        std::ofstream out(fs::path(folder) / (name + (isClass ? ".cls" : ".bas")), std::ios::binary);
        out << header << w.Text();
        summary.files += 1;
        summary.lines += w.Lines();
        summary.bytes += header.size() + w.Text().size();
        summary.procedures += w.Procedures();
    }
    return summary;
}

// The folder name carries the line and module counts, for example 1000000-300 for the defaults.
// The seed is only in the stamp, so a new seed regenerates the same folder. An empty VANTIX_CORPUS
// counts as unset.
std::string EnsureCorpus(const CorpusOptions& options) {
    const char* env = std::getenv("VANTIX_CORPUS");
    fs::path base = env && *env ? fs::path(env) : fs::temp_directory_path() / "vantix-corpus";
    fs::path folder = base / (std::to_string(options.targetLines) + "-" + std::to_string(options.modules));
    fs::path stamp = folder / ".stamp";
    std::string want = StampText(options);
    {
        std::ifstream in(stamp);
        std::string have;
        // The stamp is read in its own block, so the stream is closed before the folder is
        // removed.
        if (in && std::getline(in, have) && have == want) return folder.string();
    }
    // Removing the whole folder drops modules left by a run with more modules, which
    // GenerateCorpus alone would leave in place.
    fs::remove_all(folder);
    GenerateCorpus(folder.string(), options);
    // The stamp is written only after generation, so an interrupted run leaves no matching stamp
    // and is redone next time.
    std::ofstream(stamp) << want << "\n";
    return folder.string();
}

std::vector<std::string> long_module::Lines() {
    std::vector<std::string> lines = {"Option Explicit", "Public Enum eColor",   "    Red", "    Green", "    Blue",
                                      "End Enum",        "Public Count As Long", ""};
    for (long p = 0; p < kProcedures; ++p) {
        const std::string n = std::to_string(p);
        for (const std::string& line : std::initializer_list<std::string>{
                 "Public Function Work" + n + "(ByVal c As eColor) As Long", "    Dim x As Long", "    x = " + n,
                 "    Select Case c", "    End Select", "    Work" + n + " = x", "End Function", "", "", ""})
            lines.push_back(line);
    }
    return lines;
}

}  // namespace vantix::bench
