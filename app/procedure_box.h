#pragma once
// The drop-down above a code window that lists "(Declarations)" and the module's procedures in
// name order, shows the one holding the cursor, and reports the one the user chooses.

#include <QComboBox>
#include <vector>

#include "host/code_module.h"

namespace vantix::app {

class ProcedureBox : public QComboBox {
    Q_OBJECT
public:
    explicit ProcedureBox(QWidget* parent = nullptr);
    // Lists the procedures (as the walk over the module gives them).
    void Fill(std::vector<host::ProcedureSpan> spans, const QString& declarationsCaption);
    // Shows the entry of the procedure (nullptr: the declarations), without reporting a choice.
    void Follow(const host::ProcedureSpan* procedure);

signals:
    // The procedure's declaration line (1 for the declarations).
    void lineChosen(long line);
};

}  // namespace vantix::app
