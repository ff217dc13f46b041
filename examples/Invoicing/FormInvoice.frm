VERSION 5.00
Begin {C62A69F0-16DC-11CE-9E98-00AA00574A4F} FormInvoice 
   Caption         =   "Invoice"
   ClientHeight    =   3975
   ClientLeft      =   120
   ClientTop       =   465
   ClientWidth     =   5670
   OleObjectBlob   =   "FormInvoice.frx":0000
   StartUpPosition =   1  'CenterOwner
End
Attribute VB_Name = "FormInvoice"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
'---------------------------------------------------------------------------------------
' Form      : FormInvoice
' Purpose   : Shows one invoice: customer, lines, status and total.
'---------------------------------------------------------------------------------------
Option Explicit

Private WithEvents m_objInvoice As Invoice
Attribute m_objInvoice.VB_VarHelpID = -1

Private Sub UserForm_Initialize()
    Set m_objInvoice = CreateSampleInvoice()
    TextCustomer.Text = m_objInvoice.Customer
    OptionDraft.Value = True
    RefreshLines
End Sub

Private Sub RefreshLines()
    Dim objLine As InvoiceLine

    ListLines.Clear
    For Each objLine In m_objInvoice.Lines
        ListLines.AddItem FormatLine(objLine.Description, objLine.Amount)
    Next objLine
    RefreshTotal
End Sub

Private Sub RefreshTotal()
    Dim udtTotals As InvoiceTotals

    udtTotals = m_objInvoice.Totals(CheckTaxed.Value)
    LabelTotal.Caption = "Total: " & FormatAmount(udtTotals.curGross)
End Sub

Private Sub TextCustomer_Change()
    m_objInvoice.Customer = TextCustomer.Text
End Sub

Private Sub CheckTaxed_Click()
    RefreshTotal
End Sub

Private Sub OptionDraft_Click()
    m_objInvoice.Status = isDraft
End Sub

Private Sub OptionSent_Click()
    m_objInvoice.Status = isSent
End Sub

Private Sub OptionPaid_Click()
    m_objInvoice.Status = isPaid
End Sub

Private Sub m_objInvoice_StatusChanged(ByVal eOldStatus As InvoiceStatus, ByVal eNewStatus As InvoiceStatus)
    If eOldStatus = isPaid Then
        MsgBox "This invoice was marked as paid before.", vbExclamation, APP_TITLE
    End If
    Me.Caption = "Invoice (" & StatusText(eNewStatus) & ")"
End Sub

Private Sub CommandOK_Click()
    PrintInvoice m_objInvoice
    Unload Me
End Sub

Private Sub CommandCancel_Click()
    Unload Me
End Sub
