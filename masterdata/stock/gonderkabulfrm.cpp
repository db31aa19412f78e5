/*
 * Builds a window that compares one day's warehouse transfers with their acceptances and shows the
 * result in a grid. The constructor lays out the date box, buttons and columns; nothing is read
 * until AnalizClick runs. That method takes one of two routes by server type: a single
 * parameterised batch on SQL Server, otherwise a work table that is filled first and then selected
 * from. Both routes end in the same query object, which feeds the grid, so the two results must
 * offer the field names the columns are bound to.
 */
#include "masterdata/stock/gonderkabulfrm.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/baseeditdialog.h"
#include "framework/messages/messages.h"
#include "masterdata/stock/formworktable.h"
#include "masterdata/stock/gonderkabul.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/ui/cxgrid.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

namespace zd {

TdepoGonderKabulAnalizFrm::TdepoGonderKabulAnalizFrm(QWidget* parent)
    : TminiForm(parent), tarih(new QDateEdit(this)), analizBtn(new QPushButton(QStringLiteral("Analiz"), this)),
      kapatBtn(new QPushButton(QStringLiteral("Kapat"), this)), aQ(new TQuery(nullptr, this)), cxGrid1(new TcxGrid(this))
{
    setObjectName(QStringLiteral("depoGonderKabulAnalizFrm"));
    setWindowTitle(QStringLiteral("Depo Gönderim/Kabul Analizi"));
    tarih->setObjectName(QStringLiteral("tarih"));
    tarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    tarih->setCalendarPopup(true);
    tarih->setDate(Clock::Today());
    analizBtn->setObjectName(QStringLiteral("analizBtn"));
    kapatBtn->setObjectName(QStringLiteral("kapatBtn"));
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Tarih"), this));
    top->addWidget(tarih);
    top->addWidget(analizBtn);
    top->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(kapatBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(cxGrid1, 1);
    layout->addLayout(bottom);

    struct Col {
        const char* field;
        const char* caption;
        bool visible;
    };
    // The two warehouse code columns are added hidden, so the grid knows the fields while the user
    // sees only the names. Captions hold Turkish letters and go through fromUtf8; field names are
    // plain ASCII, so QLatin1String is enough.
    for (const Col& c : {Col{"TARIH", "Tarih", true}, Col{"CIKISDEPOKOD", "Çıkış Depo Kodu", false},
                         Col{"CIKISDEPO", "Çıkış Depo", true}, Col{"GIRISDEPOKOD", "Giriş Depo Kodu", false},
                         Col{"GIRISDEPO", "Giriş Depo", true}, Col{"STOKKODU", "Stok Kodu", true}, Col{"CINSI", "Cinsi", true},
                         Col{"GONDEREN", "Gönderen", true}, Col{"KABULEDEN", "Kabul Eden", true},
                         Col{"GONDERILEN", "Gönderilen", true}, Col{"KABULEDILEN", "Kabul Edilen", true},
                         Col{"FARK", "Fark", true}, Col{"DURUM", "Durum", true}}) {
        const QString field = QLatin1String(c.field);
        // AddColumn hands back a reference, so the settings below act on the grid's own column.
        GridColumn& column = cxGrid1->AddColumn(field, QString::fromUtf8(c.caption), field == QLatin1String("CINSI") ? 180 : 90);
        column.visible = c.visible;
        if (field == QLatin1String("GONDERILEN") || field == QLatin1String("KABULEDILEN") || field == QLatin1String("FARK")) {
            column.displayFormat = QStringLiteral("#,#0.#0");
            column.alignment = Qt::AlignRight;
        }
    }
    const QString format = QStringLiteral("#,#0.#0");
    cxGrid1->SetFooterSummary(QStringLiteral("GONDERILEN"), GridSummaryKind::Sum, format);
    cxGrid1->SetFooterSummary(QStringLiteral("KABULEDILEN"), GridSummaryKind::Sum, format);
    cxGrid1->SetFooterSummary(QStringLiteral("FARK"), GridSummaryKind::Count, format);
    cxGrid1->SetShowFooter(true);
    cxGrid1->LayoutChanged();
    resize(1100, 560);
    // The button ignores the returned bool; it serves callers that run the analysis from code.
    connect(analizBtn, &QPushButton::clicked, this, [this] { AnalizClick(); });
    connect(kapatBtn, &QPushButton::clicked, this, &QDialog::accept);
}

// Closes the result before FHareketler goes. Members are destroyed right after this body, and
// outside SQL Server the open query reads that work table.
TdepoGonderKabulAnalizFrm::~TdepoGonderKabulAnalizFrm() { aQ->Close(); }

// Reads the day in the date box and shows it. Without a data module it returns false with no
// message; an exception during fill or open is shown in a box and also gives false.
bool TdepoGonderKabulAnalizFrm::AnalizClick()
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm)
        return false;
    try {
        // The previous result is closed before the connection and text change, and before the work
        // table it may be reading is filled again.
        aQ->Close();
        aQ->SetConnection(&dm->conn());
        if (dm->ServerType() == ssMSSQL) {
            aQ->SetSQLText(GonderKabulBatchText());
            // The day is bound as its midnight, a date with time 00:00. The batch text is set
            // first because TARIH is a parameter of that text.
            aQ->ParamByName(QStringLiteral("TARIH")) = QDateTime(tarih->date(), QTime(0, 0));
        } else {
            // The same steps on a work table of the window's own, then the result.
            if (!FHareketler)
                FHareketler = std::make_unique<TFormWorkTable>(*this, QStringLiteral("HAREKETLER"), DefineHareketlerTable);
            // Fill and select must be given the same table name, and the fill has to finish before
            // the select is opened. The work table object is made at the first analysis and kept
            // for later ones.
            GonderKabulDoldur(dm->conn(), *Table(), FHareketler->Name(), tarih->date());
            aQ->SetSQLText(GonderKabulSelect(*Table(), FHareketler->Name()));
        }
        aQ->Open();
        cxGrid1->SetDataSet(aQ);
        return true;
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), ErrorText(error));
        return false;
    }
}

}  // namespace zd
