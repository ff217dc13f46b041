#pragma once
// Colours a code window's text by the core's reading of each line (keywords, comments continued
// over lines, strings, numbers, labels, # directives).

#include <Qsci/qscilexercustom.h>

namespace vantix::app {

class BasicLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    enum Style { Default = 0, Keyword, Comment, String, Number, Label, Directive, StyleCount };

    explicit BasicLexer(QObject* parent = nullptr);
    const char* language() const override { return "VBA"; }
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    void styleText(int start, int end) override;
};

}  // namespace vantix::app
