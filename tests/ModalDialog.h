#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QPair>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// Answers the modal windows a command opens. An answer is queued before the
// command and runs inside the modal window's own event loop. Deleting the
// context drops an answer still waiting, so that it cannot run in a later test.
namespace ModalDialog {

using Answer = std::function<void(QWidget *)>;

// Runs answer once the next modal window is up. answer must close it; a
// guard closes whatever is still open after a while, so a failing answer
// cannot hang the test.
inline void whenShown(QObject *context, const Answer &answer)
{
    QTimer::singleShot(0, context, [context, answer] {
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        QWidget *modal = QApplication::activeModalWidget();
        answer(modal);
        QTimer::singleShot(3000, context, [] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->done(0);
        });
    });
}

// For a command that asks only sometimes: answer gets the modal window that
// is up once the command waits, or nullptr when it asked nothing.
inline void ifShown(QObject *context, const Answer &answer)
{
    QTimer::singleShot(0, context, [answer] { answer(QApplication::activeModalWidget()); });
}

// Clicks the button of the next message box whose text or objectName is
// button, and tells the box's text.
inline std::shared_ptr<QString> answerBox(QObject *context, const QString &button)
{
    auto text = std::make_shared<QString>();
    whenShown(context, [text, button](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY2(box != nullptr, "the modal window is no message box");
        *text = box->text();
        for (QAbstractButton *choice : box->buttons()) {
            if (choice->text() == button || choice->objectName() == button) {
                choice->click();
                return;
            }
        }
    });
    return text;
}

// The text of the error box that the next command shows; the box is closed.
inline std::shared_ptr<QString> catchErrorBox(QObject *context)
{
    auto message = std::make_shared<QString>();
    whenShown(context, [message](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (box != nullptr && box->objectName() == QStringLiteral("ErrorBox"))
            *message = box->text();
        static_cast<QDialog *>(modal)->done(0);
    });
    return message;
}

// A step for Steps: notes the message box's text in *text and presses OK.
inline Answer closeErrorBox(QString *text)
{
    return [text](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        *text = box->text();
        box->button(QMessageBox::Ok)->click();
    };
}

// Answers the modal windows a command opens, in order: each step waits for
// the modal window of its name and acts on it.
class Steps final : public QObject
{
public:
    void add(const QString &name, Answer step) { m_steps.append({name, std::move(step)}); }

    void start()
    {
        connect(&m_timer, &QTimer::timeout, this, &Steps::poll);
        m_timer.start(5);
    }

    qsizetype pending() const { return m_steps.size(); }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (m_steps.isEmpty() || modal == nullptr || !modal->isVisible() ||
            modal->objectName() != m_steps.first().first)
            return;
        const Answer step = m_steps.takeFirst().second;
        step(modal);
        if (m_steps.isEmpty())
            m_timer.stop();
    }

    QList<QPair<QString, Answer>> m_steps;
    QTimer m_timer;
};

} // namespace ModalDialog
