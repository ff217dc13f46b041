Attribute VB_Name = "ModFormat"
'---------------------------------------------------------------------------------------
' Module    : ModFormat
' Purpose   : Formatting helpers shared by the invoice classes and the invoice form.
'---------------------------------------------------------------------------------------
Option Explicit

Private Const mc_sAmountFormat As String = "#,##0.00"
Private Const mc_lLineWidth As Long = 40

Private Enum eRoundingMode
    rmHalfUp = 0
    rmHalfEven = 1
End Enum

Private Type tCurrencyInfo
    sSymbol As String
    lDecimals As Long
End Type

Private Declare PtrSafe Function GetUserDefaultLCID Lib "kernel32" () As Long

Public Function FormatAmount(ByVal curAmount As Currency) As String
    FormatAmount = Format$(curAmount, mc_sAmountFormat)
End Function

Public Function FormatLine(ByVal sDescription As String, _
                           ByVal curAmount As Currency) As String
    Dim sAmount As String

    sAmount = FormatAmount(curAmount)
    FormatLine = Left$(sDescription & Space$(mc_lLineWidth), _
                       mc_lLineWidth - Len(sAmount)) & sAmount
End Function

Private Function PadLeft(ByVal sText As String, ByVal lWidth As Long) As String
    If Len(sText) >= lWidth Then
        PadLeft = sText
    Else
        PadLeft = Space$(lWidth - Len(sText)) & sText
    End If
End Function
