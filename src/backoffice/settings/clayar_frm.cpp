/*
 * Shows every terminal's settings from Q_admin_c in one vertical grid that posts at once, with
 * buttons to step through the terminals and to delete one. The constructor only builds widgets.
 * FormShow hands the session's prompts to the grid and opens the table, and FormClose closes it
 * again, so the query lives only while the window is shown. Deleting asks first through a task
 * dialog, and only its "Sil" answer removes the row.
 */
#include "backoffice/settings/clayar_frm.h"

#include "core/session/session.h"
#include "domain/dikkat.h"
#include "widgets/data_grid.h"
#include "widgets/touch_button.h"
#include "widgets/window_guard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace jux {

namespace {

// Result codes of the delete question's two buttons; nbDeleteClick deletes only on kDelete.
constexpr int kDelete = 1;
constexpr int kKeep = 0;

// The settings in the order the window shows them; ID_MS stays hidden.
QList<GridColumn> terminalColumns()
{
    // Field and caption pairs; the loop below turns each into a column typed from Q_admin_c's
    // schema, keeping this order.
    const QList<std::pair<QString, QString>> settings = {
        {QStringLiteral("clnum"), QStringLiteral("Client No")},
        {QStringLiteral("pcadi"), QStringLiteral("Pc Adı")},
        {QStringLiteral("dpos"), QStringLiteral("Default Pos")},
        {QStringLiteral("abiyer"), QStringLiteral("Abiyer")},
        {QStringLiteral("odemebutonu"), QStringLiteral("Ödeme Butonu")},
        {QStringLiteral("kolon"), QStringLiteral("Kolon")},
        {QStringLiteral("kritik"), QStringLiteral("Kritik Seviye Uyarı")},
        {QStringLiteral("mixedmod"), QStringLiteral("Mixed Mod")},
        {QStringLiteral("yonetim"), QStringLiteral("Yönetim")},
        {QStringLiteral("paket"), QStringLiteral("Paket")},
        {QStringLiteral("urunikr"), QStringLiteral("Ürün İkram")},
        {QStringLiteral("iade"), QStringLiteral("İade")},
        {QStringLiteral("ind"), QStringLiteral("İndirim")},
        {QStringLiteral("cari"), QStringLiteral("Cari")},
        {QStringLiteral("transfer"), QStringLiteral("Transfer")},
        {QStringLiteral("ismemasa"), QStringLiteral("Isme masa")},
        {QStringLiteral("hizlisatis"), QStringLiteral("Hızlı Satış")},
        {QStringLiteral("selfservis"), QStringLiteral("Self Servis")},
        {QStringLiteral("callerid"), QStringLiteral("Caller Id")},
        {QStringLiteral("sipyazfont"), QStringLiteral("Sipariş Yazı Font")},
        {QStringLiteral("adsyazfont"), QStringLiteral("Adisyon Yazı Font")},
        {QStringLiteral("iadenot"), QStringLiteral("İade Not")},
        {QStringLiteral("masayanot"), QStringLiteral("Masaya Not")},
        {QStringLiteral("ortakdepo"), QStringLiteral("Ortak Depo")},
        {QStringLiteral("zayi"), QStringLiteral("Zayi")},
        {QStringLiteral("sorusure"), QStringLiteral("Soru Süre")},
        {QStringLiteral("teraziport"), QStringLiteral("Terazi Port")},
        {QStringLiteral("sifreliodeme"), QStringLiteral("Şifreli Ödeme")},
        {QStringLiteral("tektiklama"), QStringLiteral("Tek Tıklama")},
        {QStringLiteral("servisgoster"), QStringLiteral("Servis Göster")},
        {QStringLiteral("garsonkodu"), QStringLiteral("Garson Kodu")},
        {QStringLiteral("selfmantik"), QStringLiteral("Self Mantık")},
        {QStringLiteral("ibmaktar"), QStringLiteral("IBM Entegrasyon")},
        {QStringLiteral("grupfont"), QStringLiteral("Grup Sıra")},
        {QStringLiteral("urunfont"), QStringLiteral("Ürün Sıra")},
    };
    QList<GridColumn> columns;
    for (const auto &[field, caption] : settings)
        columns << GridColumn::fromSchema(QStringLiteral("Q_admin_c"), field, caption);
    return columns;
}

} // namespace

// Builds only widgets and signal links; no table is opened until FormShow.
Tclayar_frm::Tclayar_frm(QWidget *parent)
    : BackOfficeWindow(QStringLiteral("clayar_frm"),
                       {.placement = WindowPlacement::Fitted, .size = {900, 700}, .langFile = false}, parent)
{
    setWindowTitle(QStringLiteral("Client Setup"));

    oku = new DataGrid(QStringLiteral("cxDBVerticalGrid1"), this);
    oku->setColumns(terminalColumns());
    oku->showVertically();
    oku->setPostAtOnce(true);

    DBNavigator1 = new QWidget(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    auto *nav = new QHBoxLayout(DBNavigator1);
    nav->setContentsMargins(0, 0, 0, 0);
    // Makes each navigator button inside DBNavigator1's row and stores it through the reference,
    // so the members are set before the connects below use them.
    auto button = [this, nav](QPushButton *&b, const char *name, const QString &caption) {
        b = new TouchButton(caption, DBNavigator1);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(96);
        nav->addWidget(b);
    };
    button(nbFirst, "nbFirst", QStringLiteral("İlk"));
    button(nbPrior, "nbPrior", QStringLiteral("Önceki"));
    button(nbNext, "nbNext", QStringLiteral("Sonraki"));
    button(nbLast, "nbLast", QStringLiteral("Son"));
    nav->addSpacing(24);
    button(nbDelete, "nbDelete", QStringLiteral("Sil"));
    // A step past either end stays where it is.
    connect(nbFirst, &QPushButton::clicked, oku, &DataGrid::first);
    connect(nbPrior, &QPushButton::clicked, oku, &DataGrid::prior);
    connect(nbNext, &QPushButton::clicked, oku, &DataGrid::next);
    connect(nbLast, &QPushButton::clicked, oku, &DataGrid::last);
    connect(nbDelete, &QPushButton::clicked, this, &Tclayar_frm::nbDeleteClick);

    // Unlike the navigator buttons, btnKapat keeps the default focus policy; its click accepts the
    // dialog.
    btnKapat = new TouchButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    btnKapat->setAutoDefault(false);
    btnKapat->setMinimumWidth(120);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::accept);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(DBNavigator1);
    bottom->addStretch();
    bottom->addWidget(btnKapat);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(oku, 1);
    layout->addLayout(bottom);
}

void Tclayar_frm::FormClose()
{
    // Closing the window closes its query.
    oku->closeTable();
}

// Does nothing without a session. The prompts are handed to the grid at each showing, before the
// table opens inside guarded.
void Tclayar_frm::FormShow()
{
    if (!m_session)
        return;
    oku->setPrompts(m_session->prompts);
    guarded(this, m_session->prompts, [this] { oku->openTable(m_session->db(), QStringLiteral("Q_admin_c")); });
}

// Does nothing without a session or a current row. The question shows the row's clnum. Any result
// other than kDelete leaves the row, kKeep being the default result.
void Tclayar_frm::nbDeleteClick()
{
    const int record = oku->currentRow();
    if (!m_session || record < 0)
        return;
    TaskDialog ask = dikkat(TaskDialog::Icon::Question, QStringLiteral("Terminal Kaydı Silinsin mi ?"),
                            oku->value(record, QStringLiteral("clnum")).toString());
    ask.buttons = {{QStringLiteral("Sil"), kDelete}, {QStringLiteral("İptal"), kKeep}};
    ask.defaultResult = kKeep;
    if (m_session->prompts->taskDialog(ask) != kDelete)
        return;
    guarded(this, m_session->prompts, [this] { oku->deleteCurrentRow(false); });
}

} // namespace jux
