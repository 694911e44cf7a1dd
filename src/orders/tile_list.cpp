/*
 * Lays a list of tiles out as touch buttons, one page at a time, in a grid of m_rows rows by
 * m_columns columns. Every change of tiles, columns or page goes through rebuild(), which throws
 * away the page's buttons and makes new ones for the tiles on that page. Each button keeps its
 * tile's index and data as properties and reports clicks and double taps as signals carrying the
 * tile's index in the whole list, not its place on the page.
 */
#include "orders/tile_list.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace jux {

namespace {
// A fingertip, not a mouse pointer.
constexpr int kTileWidth = 96;
constexpr int kTileHeight = 56;
} // namespace

void TileButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base handling runs first, and only then does the double tap go out as its own signal.
    TouchButton::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

// Rows are kept at 1 or more, and setColumns does the same for columns, so perPage() is never 0
// and the division in pageCount() stays valid.
TileList::TileList(int rows, QWidget *parent) : QWidget(parent), m_rows(qMax(rows, 1))
{
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    m_grid = new QGridLayout;
    m_grid->setSpacing(4);
    top->addLayout(m_grid);
    // Tiles keep a fingertip's height instead of stretching over a page
    // that has few of them.
    top->addStretch(1);
    auto *keys = new QHBoxLayout;
    m_prev = new QPushButton(QStringLiteral("\u25C0"), this);
    m_next = new QPushButton(QStringLiteral("\u25B6"), this);
    for (QPushButton *b : {m_prev, m_next}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(kTileWidth, 44);
        keys->addWidget(b);
    }
    m_prev->setObjectName(QStringLiteral("prevPage"));
    m_next->setObjectName(QStringLiteral("nextPage"));
    top->addLayout(keys);
    connect(m_prev, &QPushButton::clicked, this, [this] {
        if (m_page > 0) {
            --m_page;
            rebuild();
        }
    });
    connect(m_next, &QPushButton::clicked, this, [this] {
        if (m_page + 1 < pageCount()) {
            ++m_page;
            rebuild();
        }
    });
    rebuild();
}

void TileList::setColumns(int columns)
{
    m_columns = qMax(columns, 1);
    rebuild();
}

void TileList::setTiles(const QList<Tile> &tiles)
{
    m_tiles = tiles;
    // The page on show stays where it was unless the new list has fewer pages than that, in which
    // case the first page is shown.
    if (m_page >= pageCount())
        m_page = 0;
    rebuild();
}

void TileList::firstPage()
{
    m_page = 0;
    rebuild();
}

int TileList::pageCount() const
{
    // A rounding-up division: 10 tiles at 2 rows by 4 columns gives (10 + 7) / 8 = 2 pages. An
    // empty list still counts as one page.
    return qMax(1, int((m_tiles.size() + perPage() - 1) / perPage()));
}

void TileList::rebuild()
{
    // A tile's own click may lead here: let it finish before it goes.
    for (TileButton *old : std::as_const(m_buttons)) {
        m_grid->removeWidget(old);
        old->hide();
        // Buttons that wait for deleteLater lose their index, so anything that reads one before it
        // goes finds no tile.
        old->setProperty("tileIndex", QVariant());
        old->deleteLater();
    }
    m_buttons.clear();
    const int first = m_page * perPage();
    // Page 1 of 10 tiles at 8 per page gives first = 8 and last = min(10, 16) = 10, which puts two
    // tiles on the page.
    const int last = qMin(int(m_tiles.size()), first + perPage());
    for (int i = first; i < last; ++i) {
        const Tile &t = m_tiles.at(i);
        auto *b = new TileButton(t.badge.isEmpty() ? t.text : t.text + u'\n' + t.badge, this);
        b->setFocusPolicy(Qt::NoFocus);
        // As narrow as its longest word allows; the rest of a name wraps.
        b->setMinimumHeight(kTileHeight);
        b->setMaximumHeight(2 * kTileHeight);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        b->setToolTip(t.hint);
        b->setProperty("tileIndex", i);
        b->setProperty("tileData", t.data);
        const int slot = i - first;
        // The slot on the page gives the grid cell: with 4 columns, slot 5 goes to row 1, column
        // 1.
        m_grid->addWidget(b, slot / m_columns, slot % m_columns);
        // `i` is the index in m_tiles, so handlers can read tiles().at(index) directly.
        connect(b, &QPushButton::clicked, this, [this, i] { emit tileClicked(i); });
        connect(b, &TileButton::doubleClicked, this, [this, i] { emit tileDoubleClicked(i); });
        m_buttons << b;
    }
    // The page keys show only when there is more than one page, and each is disabled at its own
    // end.
    const bool paged = pageCount() > 1;
    m_prev->setVisible(paged);
    m_next->setVisible(paged);
    m_prev->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < pageCount());
}

} // namespace jux
