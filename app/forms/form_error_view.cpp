/*
 * Draws a shell::FormError model as a Qt dialog, turning every twip measure the model holds into
 * pixels. The constructor takes captions, report text, starting size and position from the form,
 * then places the controls. Each resize reports the new size in twips back to the form and places
 * the controls again at the rectangles the form then holds, so the layout is the model's. Copy and
 * OK clicks go to the form's handlers, and OK then accepts. Runner wraps all this into a function
 * that shows the dialog modally.
 */
#include "app/forms/form_error_view.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>

#include "app/forms/twips.h"
#include "app/text_bridge.h"

namespace vantix::app {

namespace {

// Integer division truncates: 29 twips give 1 pixel and 30 give 2.
int Pixels(long twips) { return static_cast<int>(twips / kTwipsPerPixel); }

QRect PixelRect(const shell::ControlRect& rect) {
    return {Pixels(rect.Left), Pixels(rect.Top), Pixels(rect.Width), Pixels(rect.Height)};
}

}  // namespace

FormErrorView::FormErrorView(shell::FormError& form, QWidget* parent)
    : QDialog(parent),
      m_form(form),
      m_icon(new QLabel(this)),
      m_text(new QPlainTextEdit(this)),
      m_copy(new QPushButton(ToQt(form.CommandCopyCaption), this)),
      m_ok(new QPushButton(ToQt(form.CommandOKCaption), this)) {
    setWindowTitle(ToQt(form.Caption));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setPlainText(ToQt(form.TextErrorMessage).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_ok->setDefault(true);
    connect(m_copy, &QPushButton::clicked, this, [this] { m_form.CommandCopy_Click(); });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // The model hears OK before accept() closes the dialog and exec() returns.
        m_form.CommandOK_Click();
        accept();
    });
    // The design size is the floor: the dialog cannot be dragged smaller than the form was laid
    // out for.
    setMinimumSize(Pixels(shell::FormError::kDesignWidth), Pixels(shell::FormError::kDesignHeight));
    resize(Pixels(form.Width), Pixels(form.Height));
    move(Pixels(form.Left), Pixels(form.Top));
    PlaceControls();
}

shell::ErrorReporter::FormRunner FormErrorView::Runner(QWidget* parent) {
    return [parent](shell::FormError& form) {
        FormErrorView view(form, parent);
        view.exec();
    };
}

void FormErrorView::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Pixels go back to twips, so an 800-pixel width reaches the model as 12000; PlaceControls
    // then reads the rectangles the model worked out from it.
    m_form.Resize(static_cast<long>(event->size().width()) * kTwipsPerPixel,
                  static_cast<long>(event->size().height()) * kTwipsPerPixel);
    PlaceControls();
}

void FormErrorView::PlaceControls() {
    const QRect text = PixelRect(m_form.rectTextErrorMessage);
    m_text->setGeometry(text);
    m_copy->setGeometry(PixelRect(m_form.rectCommandCopy));
    m_ok->setGeometry(PixelRect(m_form.rectCommandOK));
    // The icon sits in the margin left of the text, as wide as that margin leaves room for.
    const int side = text.left() - 2 * text.top();
    m_icon->setGeometry(text.top(), text.top(), side, side);
    m_icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(side, side));
}

}  // namespace vantix::app
