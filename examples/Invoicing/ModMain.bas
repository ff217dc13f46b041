Attribute VB_Name = "ModMain"
'---------------------------------------------------------------------------------------
' Module    : ModMain
' Purpose   : Entry points of the invoicing sample: loads invoices, shows the invoice
'             form and prints invoices to the Immediate window.
'---------------------------------------------------------------------------------------
Option Explicit

#If VBA7 Then
Public Declare PtrSafe Function GetTickCount Lib "kernel32" () As Long
#Else
Public Declare Function GetTickCount Lib "kernel32" () As Long
#End If

Public Const APP_TITLE As String = "Invoicing"
Private Const mc_sLegacyFolder As String = "C:\Invoices\Archive"

Public Enum InvoiceStatus
    isDraft = 0
    isSent = 1
    isPaid = 2
End Enum

Public Type InvoiceTotals
    curNet As Currency
    curTax As Currency
    curGross As Currency
End Type

Private m_colInvoices As Collection

'---------------------------------------------------------------------------------------
' Procedure : ShowInvoiceForm
' Purpose   : Opens the invoice form on a sample invoice.
'---------------------------------------------------------------------------------------
Public Sub ShowInvoiceForm()
    Dim frm As FormInvoice

    Set frm = New FormInvoice
    frm.Show
    Set frm = Nothing
End Sub

Public Function CreateSampleInvoice() As Invoice
    Dim objInvoice As Invoice

    Set objInvoice = New Invoice
    objInvoice.Customer = "Café Contoso"
    objInvoice.Status = isDraft
    objInvoice.Lines.Add "Consulting", 8, 95@
    objInvoice.Lines.Add "Travel expenses", 1, _
                         240.5@
    Set CreateSampleInvoice = objInvoice
End Function

Public Sub LoadInvoices(ByVal sPath As String, ByVal bVerbose As Boolean)
    Dim lStart As Long

    lStart = GetTickCount()
    Set m_colInvoices = New Collection
    If Len(sPath) > 0 Then
        m_colInvoices.Add CreateSampleInvoice()
    End If
    Debug.Print "Loaded " & m_colInvoices.Count & " invoice(s) in " & _
                (GetTickCount() - lStart) & " ms"
End Sub

Public Sub PrintInvoice(ByVal objInvoice As Invoice)
    Dim objLine As InvoiceLine
    Dim lIndex As Long
    Dim udtTotals As InvoiceTotals

    udtTotals = objInvoice.Totals(True)
    Debug.Print APP_TITLE & ": " & objInvoice.Customer & " (" & StatusText(objInvoice.Status) & ")"
    For Each objLine In objInvoice.Lines
        Debug.Print "  " & FormatLine(objLine.Description, objLine.Amount)
    Next objLine
    Debug.Print "  Net: " & FormatAmount(udtTotals.curNet) & _
                ", tax: " & FormatAmount(udtTotals.curTax) & _
                ", total: " & FormatAmount(udtTotals.curGross)
End Sub

Public Function StatusText(ByVal eStatus As InvoiceStatus) As String
    Select Case eStatus
        Case isDraft: StatusText = "Draft"
        Case isSent: StatusText = "Sent"
        Case isPaid: StatusText = "Paid"
        Case Else: StatusText = "Unknown"
    End Select
End Function
