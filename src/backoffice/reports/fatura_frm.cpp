/*
 * Builds the invoice window and fills it afresh on each showing. FormShow clears the fields and
 * reads the table's invoice data into m_table through readInvoiceTable. It then shows the VAT
 * groups, the hidden service and subtotal values and, when the table has a customer, that customer
 * as buyer. buyer() collects the fields as they stand. Ekran combines the buyer with m_table into
 * report data for the template, and Yazdır passes it to printInvoice. The customer picker reaches
 * the fields only through the chosenCustomer callback.
 */
#include "backoffice/reports/fatura_frm.h"

#include "backoffice/reports/dataset_model.h"
#include "backoffice/reports/range_report.h"
#include "core/session/session.h"
#include "core/text/formats.h"
#include "widgets/data_grid.h"
#include "widgets/report_component.h"
#include "widgets/touch_button.h"
#include "widgets/window_guard.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace jux {

namespace {

// A single-line field at least 40 pixels high, with the given length as its cap.
QLineEdit *edit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    e->setMinimumHeight(40);
    return e;
}

} // namespace

Tfatura_frm::Tfatura_frm(QWidget *parent)
    : BackOfficeWindow(QStringLiteral("fatura_frm"), {.placement = WindowPlacement::Fitted, .size = {900, 700}}, parent)
{
    setWindowTitle(QStringLiteral("Fatura Detayları"));
    QFont big = font();
    big.setPixelSize(17);
    setFont(big);

    // The widths of the template's record.
    Txtisim = edit(this, "Txtisim", 80);
    txtAdres = edit(this, "txtAdres", 150);
    txtAdres2 = edit(this, "txtAdres2", 50);
    txtMusVd = edit(this, "txtMusVd", 50);
    txtMusVdNo = edit(this, "txtMusVdNo", 50);
    edtkart = edit(this, "edtkart", 26);
    txtTutar = edit(this, "txtTutar", 200);
    edtservis = edit(this, "edtservis", 30);
    edtalt = edit(this, "edtalt", 30);
    // The service and subtotal values are kept in hidden fields that FormShow fills.
    edtservis->setVisible(false);
    edtalt->setVisible(false);

    tarih = new QDateEdit(this);
    tarih->setObjectName(QStringLiteral("tarih"));
    tarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    tarih->setCalendarPopup(true);
    tarih->setMinimumHeight(40);
    saat = new QTimeEdit(this);
    saat->setObjectName(QStringLiteral("saat"));
    saat->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    saat->setMinimumHeight(40);

    chk1 = new QCheckBox(QStringLiteral("Kredi Kartı"), this);
    chk1->setObjectName(QStringLiteral("chk1"));
    chk2 = new QCheckBox(QStringLiteral("Ind. Göster"), this);
    chk2->setObjectName(QStringLiteral("chk2"));
    // Hidden, yet buyer() still reads it as indGoster; it stays unchecked unless code checks it.
    chk2->setVisible(false);
    // Both boxes get a 44-pixel row and a 40-pixel indicator for a fingertip.
    for (QCheckBox *c : {chk1, chk2}) {
        c->setMinimumHeight(44);
        c->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 40px; height: 40px; }"));
    }

    m_groups = new DatasetModel(this);
    kdvler = new DataGrid(QStringLiteral("kdvler"), this);
    kdvler->setColumns({GridColumn::number(QStringLiteral("kdv"), QStringLiteral("KDV"), QStringLiteral("#0.##")),
                        GridColumn::text(QStringLiteral("fatura"), QStringLiteral("-----")),
                        GridColumn::number(QStringLiteral("netfiyat"), QStringLiteral("Tutar"))});
    kdvler->setSource(m_groups);

    frxReport1 = new ReportComponent(this, QStringLiteral("frxReport1"));

    btnCariSec = reportCommandButton(this, "btnCariSec", QStringLiteral("Cari  Seç"));
    btnEkran = reportCommandButton(this, "btnEkran", QStringLiteral("Ekran"));
    btnYazdir = reportCommandButton(this, "btnYazdir", QStringLiteral("Yazdır"));
    btnKapat = reportCommandButton(this, "btnKapat", QStringLiteral("&Kapat"));
    connect(btnCariSec, &QPushButton::clicked, this, &Tfatura_frm::btnCariSecClick);
    connect(btnEkran, &QPushButton::clicked, this, &Tfatura_frm::btnEkranClick);
    connect(btnYazdir, &QPushButton::clicked, this, &Tfatura_frm::btnYazdirClick);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(QStringLiteral("Ünvan"), Txtisim);
    form->addRow(QStringLiteral("Adres"), txtAdres);
    // The second address line has no label of its own.
    form->addRow(QString(), txtAdres2);
    form->addRow(QStringLiteral("Vergi Dairesi"), txtMusVd);
    form->addRow(QStringLiteral("Vergi No"), txtMusVdNo);
    form->addRow(QStringLiteral("Kart No"), edtkart);
    form->addRow(QStringLiteral("Yalnız"), txtTutar);
    auto *when = new QHBoxLayout;
    when->addWidget(tarih, 1);
    when->addWidget(saat, 1);
    form->addRow(QStringLiteral("Fatura Tarihi"), when);
    form->addRow(QString(), chk1);

    auto *commands = new QHBoxLayout;
    commands->addWidget(btnCariSec);
    commands->addWidget(btnEkran);
    commands->addWidget(btnYazdir);
    commands->addStretch();
    commands->addWidget(btnKapat);

    auto *all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(kdvler, 1);
    all->addWidget(edtservis);
    all->addWidget(edtalt);
    all->addWidget(chk2);
    all->addLayout(commands);
}

void Tfatura_frm::setSession(Session *session)
{
    m_session = session;
    frxReport1->setSession(session);
    kdvler->setPrompts(session ? session->prompts : nullptr);
}

bool Tfatura_frm::guarded(const std::function<void()> &step)
{
    return m_session && jux::guarded(this, m_session->prompts, step);
}

void Tfatura_frm::FormShow()
{
    // Everything the table fills is reset before the read. A read that fails, or a showing without
    // a session, therefore leaves empty values rather than the previous table's.
    m_table = InvoiceTable();
    edtalt->setText(QStringLiteral("0"));
    edtservis->setText(QStringLiteral("0"));
    for (QLineEdit *e : {Txtisim, txtAdres, txtAdres2, txtMusVd, txtMusVdNo, edtkart})
        e->clear();
    m_groups->setDataset(ReportDataset());
    if (!m_session)
        return;
    // The invoice date and time start at the session clock's current moment.
    const QDateTime now = m_session->clock->now();
    tarih->setDate(now.date());
    saat->setTime(now.time());
    guarded([this] {
        m_table = readInvoiceTable(*m_session);
        setWindowTitle(m_table.caption);
        edtservis->setText(Formats::money(m_table.servisKuver));
        edtalt->setText(Formats::money(m_table.masahar.subtotal));
        m_groups->setDataset(m_table.vat.fatbul);
        kdvler->reload();
        // Without a customer on the table the buyer fields stay empty for typing or for the
        // picker.
        if (m_table.cari)
            fillBuyer(*m_table.cari);
    });
    Txtisim->setFocus();
}

void Tfatura_frm::fillBuyer(const CustomerAccount &account)
{
    Txtisim->setText(account.HESADI);
    txtAdres->setText(account.Adres);
    txtMusVd->setText(account.Verda);
    txtMusVdNo->setText(account.Verno);
}

InvoiceBuyer Tfatura_frm::buyer() const
{
    InvoiceBuyer b;
    b.unvan = Txtisim->text();
    b.adres = txtAdres->text();
    b.adres2 = txtAdres2->text();
    b.vergiDairesi = txtMusVd->text();
    b.vergiNo = txtMusVdNo->text();
    b.kartNo = edtkart->text();
    b.yazi = txtTutar->text();
    b.tarih = tarih->date();
    b.krediKarti = chk1->isChecked();
    b.indGoster = chk2->isChecked();
    return b;
}

void Tfatura_frm::btnCariSecClick()
{
    if (!m_session)
        return;
    // The picker is opened first and its choice is then read through chosenCustomer. Without that
    // callback nothing is filled.
    m_session->prompts->customerPicker();
    if (!chosenCustomer)
        return;
    // An empty optional, meaning nothing was chosen, leaves the fields as they are.
    if (const std::optional<CustomerAccount> chosen = chosenCustomer())
        fillBuyer(*chosen);
}

void Tfatura_frm::btnEkranClick()
{
    if (!m_session)
        return;
    // The data is built from the fields as they stand now, so edits made after FormShow appear in
    // the preview.
    const ReportData data = invoiceReportData(buyer(), m_table);
    // Nothing is shown when the template does not load.
    if (frxReport1->LoadFromFile(kInvoiceTemplate))
        frxReport1->ShowReport(data);
}

void Tfatura_frm::btnYazdirClick()
{
    // The buyer is read before guarded; without a session guarded skips the print.
    const InvoiceBuyer b = buyer();
    guarded([&] { printInvoice(*m_session, b); });
}

} // namespace jux
