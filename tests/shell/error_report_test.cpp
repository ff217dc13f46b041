// The error report: its text, its dialog, and the places in the shell that report.

#include <gtest/gtest.h>

#include "shell/error_report.h"
#include "shell_test_support.h"

namespace vantix::shell::testing {
namespace {

// Every report opens with this fixed paragraph, then a blank line made of two CRLFs, then the
// details.
constexpr const char* kIntroduction =
    "An error has occurred in the application. This error is a bug of the application and therefore it should be "
    "reported to fix it.";
// Key under which FormError keeps its size; the tests seed it and read it back.
constexpr const char* kKey = "Software\\Microsoft\\VBA\\VBE\\6.0\\AddIns\\Vantix3VBA.Connect";

// The fields go one per line: number, description, procedure, line. An empty number still writes
// its label. A line value that contains CRLF is copied unchanged, so its extra context lines
// follow it.
TEST(ErrorReport, TextNamesTheFailureLineByLine) {
    struct Case {
        const char* sNumber;
        const char* sLine;
        std::string sExpectedTail;
    };
    const Case kCases[] = {
        {"91", "Set x = y", "Err.Number: 91\r\nErr.Description: D\r\nProcedure: P\r\nLine: Set x = y"},
        {"", "Set x = y", "Err.Number: \r\nErr.Description: D\r\nProcedure: P\r\nLine: Set x = y"},
        {"9", "Set objNode = N(sKey)\r\nsKey: \"K1\"",
         "Err.Number: 9\r\nErr.Description: D\r\nProcedure: P\r\nLine: Set objNode = N(sKey)\r\nsKey: \"K1\""},
    };
    for (const Case& objCase : kCases) {
        EXPECT_EQ(sBuildErrorReport(localization::Texts::English(), objCase.sNumber, "D", "P", objCase.sLine),
                  std::string(kIntroduction) + "\r\n\r\n" + objCase.sExpectedTail);
    }
}

// Each test gets a platform from its own named environment, so clipboard and store state stay
// separate.
class FormErrorTest : public ::testing::Test {
protected:
    platform::Platform objPlatform = TestEnvironment("form_error").MakePlatform();
};

TEST_F(FormErrorTest, CopyPutsExactlyTheReportTextOnTheClipboard) {
    FormError objForm(objPlatform, localization::Texts::English(), kKey, "Vantix 3.0");
    const std::string sReport =
        sBuildErrorReport(localization::Texts::English(), "5", "Invalid", "AddToolbar", "statement");
    // The callback runs while the window is open. Clicking OK there closes it, so bIsOpen is false
    // once ShowWindow returns.
    objForm.ShowWindow(sReport, [](FormError& objShown) {
        EXPECT_EQ(objShown.Caption, "Vantix 3.0");
        EXPECT_EQ(objShown.CommandCopyCaption, "C&opy");
        EXPECT_EQ(objShown.CommandOKCaption, "OK");
        objShown.CommandCopy_Click();
        objShown.CommandOK_Click();
    });
    EXPECT_FALSE(objForm.bIsOpen());
    // Copy must put the report text, unchanged, on the text clipboard.
    EXPECT_EQ(objPlatform.clipboard->Get(platform::clipboard_format::Text), std::optional<std::string>(sReport));
}

// The stored size is used only when both values exist and are non-zero; otherwise the window opens
// at design size at the origin. A stored size is centred on the screen. For example, 9000x6000
// sits at half the leftover screen width and height.
TEST_F(FormErrorTest, OpensAtDesignSizeUnlessBothStoredValuesAreSet) {
    struct Case {
        std::optional<std::int32_t> lWidth, lHeight;
        long lExpectedWidth, lExpectedHeight;
        bool bCentred;
    };
    const Case kCases[] = {
        {std::nullopt, std::nullopt, FormError::kDesignWidth, FormError::kDesignHeight, false},
        {0, 9000, FormError::kDesignWidth, FormError::kDesignHeight, false},
        {9000, 0, FormError::kDesignWidth, FormError::kDesignHeight, false},
        {9000, 6000, 9000, 6000, true},
    };
    for (const Case& objCase : kCases) {
        // Both values are deleted first so a value from an earlier case cannot leak into this one.
        objPlatform.store->DeleteValue(kKey, "FormErrorWidth");
        objPlatform.store->DeleteValue(kKey, "FormErrorHeight");
        if (objCase.lWidth) objPlatform.store->SetDWord(kKey, "FormErrorWidth", *objCase.lWidth);
        if (objCase.lHeight) objPlatform.store->SetDWord(kKey, "FormErrorHeight", *objCase.lHeight);
        FormError objForm(objPlatform, localization::Texts::English(), kKey, "T");
        objForm.ShowWindow("text", [&](FormError& objShown) {
            EXPECT_EQ(objShown.Width, objCase.lExpectedWidth);
            EXPECT_EQ(objShown.Height, objCase.lExpectedHeight);
            if (objCase.bCentred) {
                EXPECT_EQ(objShown.Left, (objShown.ScreenWidth - objShown.Width) / 2);
                EXPECT_EQ(objShown.Top, (objShown.ScreenHeight - objShown.Height) / 2);
            } else {
                EXPECT_EQ(objShown.Left, 0);
                EXPECT_EQ(objShown.Top, 0);
            }
        });
    }
}

// Resizing below the design size clamps to it. At 12000x8000, OK sits at the bottom right 120 from
// the edge, Copy sits to its left on the same row, and the text fills the width above them.
// Closing writes the last size to the store.
TEST_F(FormErrorTest, ResizeKeepsTheMinimumAndClosingStoresTheSize) {
    FormError objForm(objPlatform, localization::Texts::English(), kKey, "T");
    objForm.ShowWindow("text", [](FormError& objShown) {
        objShown.Resize(100, 100);
        EXPECT_EQ(objShown.Width, FormError::kDesignWidth);
        EXPECT_EQ(objShown.Height, FormError::kDesignHeight);
        objShown.Resize(12000, 8000);
        // OK rightmost at the bottom right, Copy beside it, the text above them.
        EXPECT_EQ(objShown.rectCommandOK.Left + objShown.rectCommandOK.Width + 120, 12000);
        EXPECT_EQ(objShown.rectCommandCopy.Top, objShown.rectCommandOK.Top);
        EXPECT_LT(objShown.rectCommandCopy.Left + objShown.rectCommandCopy.Width, objShown.rectCommandOK.Left);
        EXPECT_LT(objShown.rectTextErrorMessage.Top + objShown.rectTextErrorMessage.Height, objShown.rectCommandOK.Top);
        EXPECT_EQ(objShown.rectTextErrorMessage.Left + objShown.rectTextErrorMessage.Width + 120, 12000);
    });
    // Read after ShowWindow returns, because the size is stored when the window closes.
    EXPECT_EQ(objPlatform.store->GetDWord(kKey, "FormErrorWidth"), std::optional<std::int32_t>(12000));
    EXPECT_EQ(objPlatform.store->GetDWord(kKey, "FormErrorHeight"), std::optional<std::int32_t>(8000));
}

// A bar already registered under the toolbar's name makes AddToolbar fail with error 5. The report
// must carry that number, the procedure and the failing line. The main toolbar stays null, the
// menu still gets its 23 controls, and disconnection restores the bars.
TEST(ErrorReportAtStartUp, ToolbarThatCannotBeCreatedIsReportedAndTheMenusStillCome) {
    ConnectedEditor editor("error_report_toolbar");
    // A bar of that name already exists, so the editor refuses to add the toolbar.
    editor.objVBE->CommandBars()->Add("Vantix 3.0", host::msoBarTop);
    // The snapshot is taken after the conflicting bar is added, so the final comparison expects
    // that bar to remain.
    const std::string sBefore = editor.objVBE->DescribeCommandBars();
    editor.Connect();
    ASSERT_EQ(editor.colErrorReports.size(), 1u);
    const std::string& sReport = editor.colErrorReports[0];
    EXPECT_NE(sReport.find("\r\nErr.Number: 5\r\n"), std::string::npos) << sReport;
    EXPECT_NE(sReport.find("\r\nProcedure: AddToolbar\r\n"), std::string::npos) << sReport;
    EXPECT_NE(sReport.find("\r\nLine: Set m_objCommandBarToolbar = g_objVBE.CommandBars.Add(sName, msoBarTop)"),
              std::string::npos)
        << sReport;
    EXPECT_EQ(editor.Main().Toolbar(), nullptr);
    ASSERT_NE(editor.objAddInBar("Vantix30Main"), nullptr);
    EXPECT_EQ(editor.objAddInBar("Vantix30Main")->Controls()->Count(), 23);
    editor.objConnect->OnDisconnection(0);
    EXPECT_EQ(editor.objVBE->DescribeCommandBars(), sBefore);
}

}  // namespace
}  // namespace vantix::shell::testing
