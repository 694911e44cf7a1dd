/*
 * SqlHighlighter colours each line in three passes. Key words and numbers come first, by regular
 * expressions. Comments and quoted texts from SqlLexer come last, so they cover any words inside
 * them. The lexer's state at the end of a line is kept on that line as LineEnd for the next line
 * to resume from. A hash of it becomes the block state, so Qt recolours the following lines when
 * that state changes. SqlEditor drives a case-insensitive QCompleter popup from the word before
 * the cursor and replaces that word with the one chosen.
 */
#include "backoffice/administration/sql_editor.h"

#include "backoffice/administration/sql_lexer.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStringListModel>
#include <QTextBlock>

namespace jux {

namespace {

// Where the reader stood at the end of a line, kept with the line for the
// next one to go on from.
class LineEnd : public QTextBlockUserData
{
public:
    explicit LineEnd(const SqlLexState &state) : state(state) {}
    SqlLexState state;
};

// The line's state as Qt compares it: when it changes, Qt colours the next
// line again.
int blockState(const SqlLexState &s)
{
    // Plain code maps to 0. Every other state maps into 0x40000000–0x7fffffff, so it is never 0
    // and never Qt's unset value of -1.
    if (s.in == SqlLexState::In::Code)
        return 0;
    const size_t h = qHashMulti(0, int(s.in), s.depth, s.close, s.backslashes, int(s.quoted));
    return int(h & 0x3fffffff) | 0x40000000;
}

const QStringList kKeywords = {
    "select", "from",   "where",  "and",    "or",       "not",     "null",     "is",     "in",
    "like",   "between", "case",  "when",   "then",     "else",    "end",      "begin",  "commit",
    "rollback", "insert", "into", "values", "update",   "set",     "delete",   "create", "drop",
    "alter",  "table",  "view",   "index",  "order",    "group",   "by",       "having", "join",
    "left",   "inner",  "outer",  "on",     "as",       "distinct", "union",   "all",    "limit",
    "exists", "go",     "vacuum", "pragma", "checkpoint", "count", "sum",      "coalesce"};

} // namespace

SqlHighlighter::SqlHighlighter(QTextDocument *document, Engine engine)
    : QSyntaxHighlighter(document), m_engine(engine)
{
    // Whole words only, in any case: "SELECT" and "Select" turn bold, but "selected" does not.
    m_keywords = QRegularExpression(QStringLiteral("\\b(") + kKeywords.join(u'|') + QStringLiteral(")\\b"),
                                    QRegularExpression::CaseInsensitiveOption);
    m_keyword.setForeground(QColor(0x00, 0x33, 0x99));
    m_keyword.setFontWeight(QFont::Bold);
    m_quoted.setForeground(QColor(0xA3, 0x15, 0x15));
    m_number.setForeground(QColor(0x09, 0x86, 0x58));
    m_comment.setForeground(QColor(0x6A, 0x73, 0x7D));
    m_comment.setFontItalic(true);
}

void SqlHighlighter::highlightBlock(const QString &text)
{
    // A number matches only at word boundaries: "12" and "3.5" are coloured, but the 1 in "t1" is
    // not, because no boundary lies between t and 1.
    static const QRegularExpression numbers(QStringLiteral("\\b\\d+(\\.\\d+)?\\b"));
    for (auto it = m_keywords.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        setFormat(m.capturedStart(), m.capturedLength(), m_keyword);
    }
    for (auto it = numbers.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        setFormat(m.capturedStart(), m.capturedLength(), m_number);
    }
    // Texts and comments last, over the words inside them.
    SqlLexState start;
    // The first line, or one without stored data, starts from a default-constructed state.
    const QTextBlock before = currentBlock().previous();
    if (const auto *end = before.isValid() ? static_cast<const LineEnd *>(before.userData()) : nullptr)
        start = end->state;
    SqlLexer lexer(m_engine, start);
    for (const SqlToken &t : lexer.read(text)) {
        if (t.kind == SqlToken::Kind::Comment)
            setFormat(int(t.start), int(t.length), m_comment);
        else if (t.kind == SqlToken::Kind::Text)
            setFormat(int(t.start), int(t.length), m_quoted);
    }
    // The block's document takes ownership of the new LineEnd and replaces the previous one.
    setCurrentBlockUserData(new LineEnd(lexer.state()));
    setCurrentBlockState(blockState(lexer.state()));
}

void SqlHighlighter::setEngine(Engine engine)
{
    // Setting the same engine again skips the recolouring of the whole document.
    if (engine == m_engine)
        return;
    m_engine = engine;
    // Every line is recoloured, because the engines read "[", "`", "$" and nested comments
    // differently.
    rehighlight();
}

SqlEditor::SqlEditor(const QStringList &words, QWidget *parent) : QPlainTextEdit(parent)
{
    // The highlighter follows SQLite's rules until setEngine names another engine.
    m_highlighter = new SqlHighlighter(document());
    m_completer = new QCompleter(new QStringListModel(words, this), this);
    m_completer->setObjectName(QStringLiteral("kelimeler"));
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    m_completer->setWidget(this);
    // A word taken from the list, by click or by Enter, replaces the typed prefix.
    connect(m_completer, qOverload<const QString &>(&QCompleter::activated), this, &SqlEditor::insertCompletion);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSize(12);
    setFont(mono);
}

void SqlEditor::setEngine(Engine engine)
{
    m_highlighter->setEngine(engine);
}

QString SqlEditor::wordBeforeCursor() const
{
    QTextCursor c = textCursor();
    const QString line = c.block().text().left(c.positionInBlock());
    qsizetype start = line.size();
    // Walks back over letters, digits and "_" on the cursor's line. For example, "SELECT na|me"
    // gives "na".
    while (start > 0 && (line.at(start - 1).isLetterOrNumber() || line.at(start - 1) == u'_'))
        --start;
    return line.mid(start);
}

void SqlEditor::insertCompletion(const QString &word)
{
    QTextCursor c = textCursor();
    // Selects the typed prefix leftward and overwrites it, so "SEL" becomes the list's "select",
    // in the list's case.
    c.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, int(wordBeforeCursor().size()));
    c.insertText(word);
    setTextCursor(c);
}

void SqlEditor::keyPressEvent(QKeyEvent *event)
{
    QAbstractItemView *popup = m_completer->popup();
    if (popup->isVisible()) {
        switch (event->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return:
        case Qt::Key_Tab:
        case Qt::Key_Escape:
        case Qt::Key_Backtab:
            // The list takes these.
            event->ignore();
            return;
        default:
            break;
        }
    }
    // The key is applied first, so the new character is in the text before the prefix is read.
    QPlainTextEdit::keyPressEvent(event);
    const QString prefix = wordBeforeCursor();
    // Keys without text, such as arrows, hide the list, and so does a prefix under two characters:
    // "s" shows nothing, "se" shows the list.
    if (event->text().isEmpty() || prefix.size() < 2) {
        popup->hide();
        return;
    }
    // The list's selection moves back to the first entry only when the prefix has changed.
    if (prefix != m_completer->completionPrefix()) {
        m_completer->setCompletionPrefix(prefix);
        popup->setCurrentIndex(m_completer->completionModel()->index(0, 0));
    }
    // The list is hidden when nothing matches, or when the only match is the word already typed in
    // full, such as "from".
    if (m_completer->completionCount() == 0
        || (m_completer->completionCount() == 1
            && m_completer->currentCompletion().compare(prefix, Qt::CaseInsensitive) == 0)) {
        popup->hide();
        return;
    }
    QRect at = cursorRect();
    // The popup is placed at the cursor, wide enough for its widest entry plus the scroll bar.
    at.setWidth(popup->sizeHintForColumn(0) + popup->verticalScrollBar()->sizeHint().width());
    m_completer->complete(at);
}

} // namespace jux
