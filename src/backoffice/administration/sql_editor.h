#pragma once

#include "core/db/database.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class QCompleter;

namespace jux {

// Colours SQL as it is typed: key words, quoted texts, numbers and
// comments, read as the engine that runs the SQL reads them (SqlLexer): a
// comment, text or name over several lines goes on where the line before
// left off, so that what shows as a comment is what the engine skips.
class SqlHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit SqlHighlighter(QTextDocument *document, Engine engine = Engine::Sqlite);
    void setEngine(Engine engine);

protected:
    void highlightBlock(const QString &text) override;

private:
    QRegularExpression m_keywords;
    QTextCharFormat m_keyword;
    QTextCharFormat m_quoted;
    QTextCharFormat m_number;
    QTextCharFormat m_comment;
    Engine m_engine;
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
    // The engine whose rules the colours follow.
    void setEngine(Engine engine);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString wordBeforeCursor() const;
    void insertCompletion(const QString &word);

    QCompleter *m_completer = nullptr;
    SqlHighlighter *m_highlighter = nullptr;
};

} // namespace jux
