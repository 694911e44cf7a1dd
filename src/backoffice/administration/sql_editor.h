#pragma once

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class QCompleter;

namespace jux {

// Colours SQL as it is typed: key words, quoted texts, numbers and
// comments ("--" to the line's end, /* */ over several lines).
class SqlHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit SqlHighlighter(QTextDocument *document);

protected:
    void highlightBlock(const QString &text) override;

private:
    QRegularExpression m_keywords;
    QTextCharFormat m_keyword;
    QTextCharFormat m_quoted;
    QTextCharFormat m_number;
    QTextCharFormat m_comment;
};

// The administrator's SQL editor: highlighted, and offering the words it
// knows once two letters of one are typed (Enter or Tab takes the word
// offered, Esc leaves the list).
class SqlEditor : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit SqlEditor(const QStringList &words, QWidget *parent = nullptr);

    QCompleter *completer() const { return m_completer; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString wordBeforeCursor() const;
    void insertCompletion(const QString &word);

    QCompleter *m_completer = nullptr;
};

} // namespace jux
