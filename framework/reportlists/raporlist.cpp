/*
 * Edits a list of captions and file names kept in one section of the options file. Setup chooses
 * the section, extension and texts from the list type and loads the entries; the grid, buttons and
 * file picker then change the list in memory, and cmdOKExecute writes it back. EditRaporMenu runs
 * these steps in that order, since the section name is not complete until Setup has run.
 * InstallReportListHooks makes the editor reachable through the shared form hooks, so callers need
 * not know the dialog class.
 */
#include "framework/reportlists/raporlist.h"

#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/forms/formhooks.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/filedialogs.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"
#include "framework/messages/presenter.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace zd {

namespace {

// The file name column edits in a box with a button that opens the file picker.
class FileNameDelegate : public QStyledItemDelegate {
public:
    explicit FileNameDelegate(TraporListfrm& dialog) : QStyledItemDelegate(&dialog), m_dialog(dialog) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The cast holds because the default delegate creates a line edit for text values. If the
        // model returned another type for this column, the widget would be a different one and the
        // cast invalid.
        auto* editor = static_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
        QAction* button = editor->addAction(m_dialog.style()->standardIcon(QStyle::SP_DirOpenIcon),
                                            QLineEdit::TrailingPosition);
        button->setObjectName(QStringLiteral("fileButton"));
        const int row = index.row();
        // The row is captured as a number because a model index must not be kept across changes to
        // the model. SelectFileForRow checks it against the list again.
        QObject::connect(button, &QAction::triggered, &m_dialog, [this, row] { m_dialog.SelectFileForRow(row); });
        return editor;
    }

private:
    TraporListfrm& m_dialog;
};

}  // namespace

TraporListfrm::TraporListfrm(QWidget* parent)
    : TminiDialog(parent), grid(new QTableView(ClientArea())), FFileNameDataSource(new TFileNameDataSource(this))
{
    setObjectName(QStringLiteral("raporListfrm"));
    SetHeaderImageIndex(101);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setModel(FFileNameDataSource);
    grid->setItemDelegateForColumn(1, new FileNameDelegate(*this));
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setColumnWidth(0, 200);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* add = new QPushButton(QStringLiteral("Ekle"), ClientArea());
    add->setObjectName(QStringLiteral("addButton"));
    auto* insert = new QPushButton(QStringLiteral("Araya Ekle"), ClientArea());
    insert->setObjectName(QStringLiteral("insertButton"));
    auto* remove = new QPushButton(QStringLiteral("Sil"), ClientArea());
    remove->setObjectName(QStringLiteral("deleteButton"));
    // AppendRecord returns the new row, which becomes current so that typing or a following insert
    // starts there.
    connect(add, &QPushButton::clicked, this, [this] { grid->setCurrentIndex(FFileNameDataSource->index(FFileNameDataSource->AppendRecord(), 0)); });
    connect(insert, &QPushButton::clicked, this, [this] {
        // With no current cell the row is -1, and qMax turns it into 0, so the new entry goes to
        // the top; with row 3 current it is inserted at 3.
        const int row = qMax(0, grid->currentIndex().row());
        grid->setCurrentIndex(FFileNameDataSource->index(FFileNameDataSource->InsertRecord(row), 0));
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        if (grid->currentIndex().isValid())
            FFileNameDataSource->DeleteRecord(grid->currentIndex().row());
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(insert);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(grid);
    layout->addLayout(buttons);
    resize(640, 420);
}

QString TraporListfrm::SectionName() const
{
    // The type prefix keeps both lists of one window apart: key CARIKARTEKSTRE gives
    // RAPORCARIKARTEKSTRE for reports and TEMPLATECARIKARTEKSTRE for templates.
    return (FRaporType == rltRapor ? QStringLiteral("RAPOR") : QStringLiteral("TEMPLATE")) + FIniCaption;
}

void TraporListfrm::Setup(const QString& caption, const QString& iniCaption, TRaporListType type)
{
    FRaporCaption = caption;
    FIniCaption = iniCaption;
    FRaporType = type;
    FDefaultExt = type == rltRapor ? QStringLiteral("fr3") : QStringLiteral("zdt");
    FFileFilterCaption = type == rltRapor ? QStringLiteral("Rapor") : QStringLiteral("Şablon");
    setWindowTitle(caption);
    myPanel->SetHeader(caption);
    myPanel->SetRemark(caption + QStringLiteral(" İçin Kullanıcı Tanımlı ") + FFileFilterCaption
                       + QStringLiteral(" Dosyaları"));
    // Must come after FIniCaption and FRaporType are set, because SectionName is built from them.
    FFileNameDataSource->Load(*App().options->ReaderWriter(), SectionName());
}

void TraporListfrm::SelectFileForRow(int row)
{
    if (row < 0 || row >= FFileNameDataSource->List().Count())
        return;
    QString fileName = FFileNameDataSource->List().Items(row).FFileName;
    // fileName goes in as the current path and comes back as the chosen one; when the picker is
    // cancelled the row stays as it was.
    if (!RunOpenFileDialog(this, fileName, FDefaultExt, FileFilterText(FDefaultExt, FFileFilterCaption)))
        return;
    FFileNameDataSource->List().Items(row).FFileName = fileName;
    // The line above writes to the list directly, past the model's setData, so the model has to be
    // told or the grid would keep showing the old path.
    FFileNameDataSource->DataChanged();
}

void TraporListfrm::cmdOKExecute()
{
    // If saving fails the dialog stays open with the edits still in it, so the user can try again
    // or cancel.
    if (!FFileNameDataSource->List().Save(*App().options->ReaderWriter(), SectionName())) {
        ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Menü listesi ayar dosyasına yazılamadı\r\n\r\nLütfen Kontrol Edin"));
        return;
    }
    accept();
}

bool EditRaporMenu(const QString& caption, const QString& iniCaption, TRaporListType type)
{
    TraporListfrm dialog(MainForm());
    dialog.Setup(caption, iniCaption, type);
    return Presenter().RunDialog(dialog) == QDialog::Accepted;
}

void InstallReportListHooks()
{
    // Kind 0 selects reports; every other number selects templates.
    FormHooks().editRaporMenu = [](const QString& caption, const QString& key, int kind) {
        return EditRaporMenu(caption, key, kind == 0 ? rltRapor : rltTemplate);
    };
}

}  // namespace zd
