/*
 * Shows the command tree, either for viewing or for editing a user's favourites, and asks for the
 * user's own commands and templates. ShowKomutlarListesi sets the mode and the lists, and FormShow
 * arranges the window from them. While editing, drops and the two add buttons all end in
 * AddFavorite, which changes only the window's own list. OK runs SaveFavorites, which writes that
 * list to the database and then copies it to the caller's tree. A favourite's node value is its
 * command tag, or a negative number for the user's own entries.
 */
#include "framework/operations/komutlarlistesi.h"

#include "framework/commands/commander.h"
#include "framework/core/appoptions.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/baseeditdialog.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/filedialogs.h"
#include "framework/messages/messages.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "framework/records/attachments.h"
#include "platform/db/connection.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/treelist.h"

#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>

namespace zd {

namespace {

// Node values of the user's own entries. They must stay negative, with templates below -49999,
// because SaveFavorites tells the kinds apart by these ranges; a menu command needs a tag of 0 or
// more.
constexpr int kProgramData = -1;
constexpr int kTemplateData = -50000;

// The type is set before the dialog runs because FormShow chooses the texts from it. On cancel
// name and path are left untouched.
bool RunUserCommand(TuserCommandTypes type, QString& name, QString& path)
{
    TuserCommandFrm form(MainForm());
    form.FTip = type;
    if (Presenter().RunDialog(form) != QDialog::Accepted)
        return false;
    name = form.komut->text();
    path = form.Aciklama->text();
    return true;
}

}  // namespace

TuserCommandFrm::TuserCommandFrm(QWidget* parent) : TminiDialog(parent)
{
    setObjectName(QStringLiteral("userCommandFrm"));
    setWindowTitle(QStringLiteral("Kullanıcı Tanımlı Komut"));
    SetHeaderImageIndex(279);
    auto* layout = new QGridLayout(ClientArea());
    layout->addWidget(new QLabel(QStringLiteral("Komut Adı"), ClientArea()), 0, 0);
    komut = new QLineEdit(ClientArea());
    komut->setObjectName(QStringLiteral("komut"));
    layout->addWidget(komut, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Dosya"), ClientArea()), 1, 0);
    Aciklama = new QLineEdit(ClientArea());
    Aciklama->setObjectName(QStringLiteral("Aciklama"));
    layout->addWidget(Aciklama, 1, 1);
    layout->setRowStretch(2, 1);
    // The button in the path field opens the file dialog; the path can also be typed.
    AddEditButton(Aciklama, -1, [this] { ChooseFile(); });
    resize(420, 210);
}

// The texts are chosen here and not in the constructor, since FTip is assigned only after
// construction.
void TuserCommandFrm::FormShow()
{
    TminiDialog::FormShow();
    const bool command = FTip == uctCommand;
    const QString header = command ? QStringLiteral("Kullanıcı Tanımlı Komut") : QStringLiteral("Şablon Çalıştır");
    myPanel->SetHeader(header);
    myPanel->SetRemark(command ? QStringLiteral("Eklemek İstediğiniz Komut Bilgilerini Girin")
                               : QStringLiteral("Eklemek İstediğiniz Şablon Girin"));
    setWindowTitle(header);
}

// Cancelling the file dialog keeps the path already in the field.
void TuserCommandFrm::ChooseFile()
{
    QString fileName;
    if (RunOpenFileDialog(this, fileName, QString(), QString()))
        Aciklama->setText(fileName);
}

TkomutlarListesiFrm::TkomutlarListesiFrm(QWidget* parent) : TminiDialog(parent)
{
    setObjectName(QStringLiteral("komutlarListesiFrm"));
    setWindowTitle(QStringLiteral("Komutlar Listesi"));
    auto* layout = new QGridLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    komutlar = new TcxTreeList(ClientArea());
    komutlar->setObjectName(QStringLiteral("komutlar"));
    favoriler = new TcxTreeList(ClientArea());
    favoriler->setObjectName(QStringLiteral("favoriler"));
    favoriler->SetColumns({QStringLiteral("Komut"), QStringLiteral("Yol")});
    // The path column is hidden but must stay: SaveFavorites and the caller's tree take an entry's
    // path from it.
    favoriler->setColumnHidden(1, true);
    favoriler->setHeaderHidden(true);
    favoriler->setRootIsDecorated(false);
    favoriler->setEditTriggers(QAbstractItemView::NoEditTriggers);
    favoriler->setAcceptDrops(true);
    // Two filters are needed, as drag and drop events reach the viewport while key presses reach
    // the tree itself.
    favoriler->viewport()->installEventFilter(this);
    favoriler->installEventFilter(this);
    komutEkle = new QPushButton(QStringLiteral("Kullanıcı Komutu Ekle"), ClientArea());
    sablonEkle = new QPushButton(QStringLiteral("Şablon Ekle"), ClientArea());
    connect(komutEkle, &QPushButton::clicked, this, &TkomutlarListesiFrm::AddUserCommand);
    connect(sablonEkle, &QPushButton::clicked, this, &TkomutlarListesiFrm::AddUserTemplate);
    layout->addWidget(komutlar, 0, 0, 2, 1);
    layout->addWidget(favoriler, 0, 1, 1, 2);
    layout->addWidget(komutEkle, 1, 1);
    layout->addWidget(sablonEkle, 1, 2);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
    resize(760, 500);
}

// Gives an empty icon when there is no main window or it has no image list, so callers need no
// check.
QIcon TkomutlarListesiFrm::SmallIcon(int index) const
{
    const TCommonMainForm* main = GetMainForm();
    return main && main->MainImages16 ? main->MainImages16->Icon(index) : QIcon();
}

// One window serves both modes. Editing turns on dragging out of the command tree; viewing hides
// the favourites, the add buttons and Cancel, and puts OK in Cancel's place.
void TkomutlarListesiFrm::FormShow()
{
    SetHeaderImageIndex(FKomutDuzelt ? 285 : 284);
    TminiDialog::FormShow();
    if (FKomutDuzelt) {
        setWindowTitle(QStringLiteral("Favori Komutlar"));
        myPanel->SetHeader(QStringLiteral("Favori Komutlar"));
        myPanel->SetRemark((Options() ? Options()->User() : QString())
                           + QStringLiteral(" Kullanıcısı İçin Favori Komutları Düzenle"));
        komutlar->setDragEnabled(true);
        // The command tree only gives items away; it accepts no drops, so its own order cannot be
        // changed by dragging.
        komutlar->setDragDropMode(QAbstractItemView::DragOnly);
    } else {
        setWindowTitle(QStringLiteral("Komutlar"));
        myPanel->SetHeader(QStringLiteral("Komutlar"));
        myPanel->SetRemark(QStringLiteral("Komutlar Listesi"));
        cancelButton->hide();
        okButton->move(cancelButton->pos());
        favoriler->hide();
        komutEkle->hide();
        sablonEkle->hide();
        komutlar->setDragEnabled(false);
    }
    if (FCommandList)
        FCommandList->CreateCxTreeMenu(komutlar, true);
    // The window edits a copy of the caller's favourites, so Cancel leaves the caller's tree as it
    // was.
    favoriler->clear();
    if (FKomutDuzelt && FFavoriList)
        for (int i = 0; i < FFavoriList->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* node = FFavoriList->topLevelItem(i);
            // A node does not keep its image number, so -1 skips the lookup and the icon is copied
            // below. Index i fits both trees because the list was just cleared and each entry is
            // appended.
            AddFavorite(TcxTreeList::NodeValue(node).toInt(), node->text(0), node->text(1), -1, nullptr);
            favoriler->topLevelItem(i)->setIcon(0, node->icon(0));
        }
}

// Adds an entry at the end, or in front of "before" when that is given. A negative image sets no
// icon.
void TkomutlarListesiFrm::AddFavorite(int tag, const QString& caption, const QString& path, int image,
                                      QTreeWidgetItem* before)
{
    QTreeWidgetItem* node = favoriler->AddNode(nullptr, {caption, path}, tag);
    if (image >= 0)
        node->setIcon(0, SmallIcon(image));
    if (before) {
        // The node is created at the end and then moved. The index of "before" is read after the
        // removal: with A, B, C and a new N before B, N leaves index 3, B is at 1, and the result
        // is A, N, B, C.
        favoriler->takeTopLevelItem(favoriler->indexOfTopLevelItem(node));
        favoriler->insertTopLevelItem(favoriler->indexOfTopLevelItem(before), node);
    }
}

// Turns a dragged tree node into a favourite. Returns false and adds nothing for a node of another
// tree, a group node, an unknown tag or a command not marked InTree.
bool TkomutlarListesiFrm::DropCommand(QTreeWidgetItem* dragged, QTreeWidgetItem* target)
{
    if (!dragged || !FCommandList || dragged->treeWidget() != komutlar)
        return false;
    const QVariant value = TcxTreeList::NodeValue(dragged);
    // A group node carries no command's tag.
    const PCommand command = value.isValid() ? FCommandList->CommandByTag(value.toInt()) : nullptr;
    if (!command || !command->InTree)
        return false;
    // A drop on an entry inserts before it; a drop on the empty area has no target and appends.
    AddFavorite(command->Tag, command->Caption, command->Aciklama, command->ImageIndex,
                target && target->treeWidget() == favoriler ? target : nullptr);
    return true;
}

// The fixed tag marks the entry as the user's own, so its name and path are saved with it; several
// such entries share that tag.
void TkomutlarListesiFrm::AddUserCommand()
{
    QString name, path;
    if (InputUserCommand(name, path))
        AddFavorite(kProgramData, name, path, 17, nullptr);
}

void TkomutlarListesiFrm::AddUserTemplate()
{
    QString name, path;
    if (InputUserTemplate(name, path))
        AddFavorite(kTemplateData, name, path, 6, nullptr);
}

// Replaces the user's stored favourites with the window's list. Returns false without a data
// module or after an error, which is shown in a box.
bool TkomutlarListesiFrm::SaveFavorites()
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm)
        return false;
    const QString mainDatabase = Options() ? Options()->Database() : QString();
    const int userId = Options() ? Options()->UserID() : -1;
    try {
        // Must come before the table is used: the favourites lie in the main database, which need
        // not be the one this connection works in.
        if (!AttachOtherDatabase(*dm, mainDatabase))
            throw DbError(QStringLiteral("Ana veritabanı bulunamadı: %1").arg(mainDatabase));
        const QString table = CreateTableBuilder(dm->ServerType())->OtherDatabaseTable(mainDatabase, QStringLiteral("TBLFAVORIMENU"));
        TransactionScope scope(dm->conn());
        // The old rows are removed and the list is written anew, so removed, added and moved
        // entries need no comparison. Delete and inserts share one transaction, committed after
        // the last row.
        dm->conn().Execute(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE USERID = :USERID"),
                           {{QStringLiteral("USERID"), userId}});
        for (int i = 0; i < favoriler->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* node = favoriler->topLevelItem(i);
            const int tag = TcxTreeList::NodeValue(node).toInt();
            const bool user = tag < 0;
            // CMDID holds the tag of a menu command, -1 for a user command and -2 for a template:
            // 120 stays 120, -1 stays -1 and -50000 becomes -2. Name and path are taken from the
            // node only for the user's own entries. SIRANO counts from 1 and keeps the order
            // shown.
            dm->conn().Execute(QStringLiteral("INSERT INTO ") + table
                                   + QStringLiteral("(USERID, CMDID, SIRANO, KOMUT, PRGPATH) VALUES(:U, :C, :S, :K, :P)"),
                               {{QStringLiteral("U"), userId},
                                {QStringLiteral("C"), !user ? tag : (tag < -49999 ? -2 : -1)},
                                {QStringLiteral("S"), i + 1},
                                {QStringLiteral("K"), user ? node->text(0) : QString()},
                                {QStringLiteral("P"), user ? node->text(1) : QString()}});
        }
        scope.Commit();
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Favori Komutlar Saklanamadı"), ErrorText(error));
        return false;
    }
    // The caller's tree is rebuilt only after the commit, so a failed save leaves it showing the
    // old favourites.
    if (FFavoriList) {
        FFavoriList->clear();
        for (int i = 0; i < favoriler->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* node = favoriler->topLevelItem(i);
            FFavoriList->AddNode(nullptr, {node->text(0), node->text(1)}, TcxTreeList::NodeValue(node))
                ->setIcon(0, node->icon(0));
        }
    }
    return true;
}

// A failed save keeps the window open with the edited list, so the user can try again or cancel.
// In view mode nothing is saved.
void TkomutlarListesiFrm::cmdOKExecute()
{
    if (FKomutDuzelt && !SaveFavorites())
        return;
    accept();
}

// Handles drops on the favourites and the Delete key; other events go to the base. Returning true
// keeps the tree from handling the event itself.
bool TkomutlarListesiFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (!favoriler)
        return TminiDialog::eventFilter(watched, event);
    if (watched == favoriler->viewport() && FKomutDuzelt) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // The cast fits both events, since QDragEnterEvent derives from QDragMoveEvent.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (drag->source() == komutlar) {
                drag->acceptProposedAction();
                return true;
            }
            // Drags from elsewhere, including the favourites list itself, are refused, so entries
            // cannot be reordered by dragging them.
            drag->ignore();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            // The dragged node is taken from the command tree's current item; the event's data is
            // not decoded.
            if (drop->source() == komutlar)
                DropCommand(komutlar->currentItem(), favoriler->itemAt(drop->position().toPoint()));
            drop->acceptProposedAction();
            return true;
        }
    }
    if (watched == favoriler && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // With no current item this deletes a null pointer, which does nothing. Deleting the item
        // also takes it out of the tree.
        delete favoriler->currentItem();
        return true;
    }
    return TminiDialog::eventFilter(watched, event);
}

// True only when favourites were edited and saved; viewing returns false even after OK. The
// command list and the tree are used by pointer while the window runs, and a null tree is allowed.
bool ShowKomutlarListesi(TCommander& commands, bool favorites, TcxTreeList* favoriteTree)
{
    TkomutlarListesiFrm form(MainForm());
    form.FCommandList = &commands;
    form.FKomutDuzelt = favorites;
    form.FFavoriList = favoriteTree;
    return Presenter().RunDialog(form) == QDialog::Accepted && favorites;
}

// True when the user pressed OK; otherwise both strings keep what the caller put in them.
bool InputUserCommand(QString& name, QString& path)
{
    return RunUserCommand(uctCommand, name, path);
}

bool InputUserTemplate(QString& name, QString& path)
{
    return RunUserCommand(uctTemplate, name, path);
}

}  // namespace zd
