#pragma once

#include <QString>
#include <QStringView>

class QPlainTextEdit;

// A plain text editor's contents in the sheet's line model: its lines joined
// by CR LF, so that a line break counts as two characters. The editor itself
// keeps lines (blocks) with a break of one character between them; these
// helpers translate texts and positions at that boundary. Lines are read per
// block, never through the editor's plain text, which turns some characters
// inside a line into breaks.

QString EditorText(const QPlainTextEdit *editor);

// The selected text with CR LF between its lines; empty when nothing is selected.
QString SelectedEditorText(const QPlainTextEdit *editor);

// An editor position as a position of EditorText, and back. text is the
// editor's text in the line model (after an edit, the edited text).
qsizetype TextPositionOf(const QPlainTextEdit *editor, int position);
int EditorPositionOf(QStringView text, qsizetype position);

// Replaces the whole text as one edit that one undo takes back.
void ReplaceEditorText(QPlainTextEdit *editor, const QString &text);

// Inserts text (CR LF between lines) at the end; the caret goes to the end.
void AppendEditorText(QPlainTextEdit *editor, const QString &text);
