/*
 * Fills the procedure drop-down from the module's procedure spans and keeps each entry's body line
 * as item data, with 0 for the declarations. Fill and Follow change the entries under a signal
 * blocker. Only the user's choice, through activated, emits lineChosen.
 */
#include "app/procedure_box.h"

#include <QSignalBlocker>
#include <algorithm>

#include "app/text_bridge.h"
#include "platform/text_case.h"

namespace vantix::app {
namespace {

// Property procedures share their name, so the kind tells their entries apart.
QString EntryCaption(const host::ProcedureSpan& span) {
    QString caption = ToQt(span.name);
    switch (span.kind) {
    case host::vbext_pk_Get: return caption + QStringLiteral(" [Property Get]");
    case host::vbext_pk_Let: return caption + QStringLiteral(" [Property Let]");
    case host::vbext_pk_Set: return caption + QStringLiteral(" [Property Set]");
    case host::vbext_pk_Proc: break;
    }
    return caption;
}

}  // namespace

ProcedureBox::ProcedureBox(QWidget* parent) : QComboBox(parent) {
    // A fixed width: measuring every entry of a long module on each refill would cost a keystroke.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(24);
    connect(this, &QComboBox::activated, this,
            [this](int index) { emit lineChosen(std::max(1L, static_cast<long>(itemData(index).toLongLong()))); });
}

void ProcedureBox::Fill(std::vector<host::ProcedureSpan> spans, const QString& declarationsCaption) {
    const QSignalBlocker blocker(this);
    // The sort is stable, so a property's Get, Let and Set keep the walk's order. Names compare in
    // upper case, so "beta" sorts after "Alpha".
    std::stable_sort(spans.begin(), spans.end(), [](const host::ProcedureSpan& a, const host::ProcedureSpan& b) {
        return platform::sUpperCase1252(a.name) < platform::sUpperCase1252(b.name);
    });
    clear();
    addItem(declarationsCaption, QVariant::fromValue<qlonglong>(0));
    for (const host::ProcedureSpan& span : spans)
        addItem(EntryCaption(span), QVariant::fromValue<qlonglong>(span.bodyLine));
}

void ProcedureBox::Follow(const host::ProcedureSpan* procedure) {
    // findData gives -1 for a procedure that is not listed, which falls back to the declarations
    // entry.
    const int index = procedure ? findData(QVariant::fromValue<qlonglong>(procedure->bodyLine)) : 0;
    const QSignalBlocker blocker(this);
    setCurrentIndex(std::max(index, 0));
}

}  // namespace vantix::app
