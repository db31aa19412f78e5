#pragma once

#include "framework/forms/minidialog.h"

class QLineEdit;
class QTreeWidgetItem;

namespace zd {

class TCommander;
class TcxTreeList;

enum TuserCommandTypes { uctCommand, uctTemplate };

// "Kullanıcı Tanımlı Komut": the name and file of a user command or template.
class TuserCommandFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TuserCommandFrm(QWidget* parent = nullptr);

    TuserCommandTypes FTip = uctCommand;
    QLineEdit* komut;
    QLineEdit* Aciklama;

    // The file dialog; a chosen file's full name replaces the path.
    void ChooseFile();

protected:
    void FormShow() override;
};

// The command list, or (favourites mode) the user's favourites edited by dragging commands
// onto them. OK in favourites mode stores them as a whole in one transaction.
class TkomutlarListesiFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TkomutlarListesiFrm(QWidget* parent = nullptr);

    TCommander* FCommandList = nullptr;
    TcxTreeList* FFavoriList = nullptr;
    bool FKomutDuzelt = false;

    // A command of the command tree dropped on a favourite (or below them all): placed
    // before it; a group, a command not in the tree or a favourite itself is ignored.
    bool DropCommand(QTreeWidgetItem* dragged, QTreeWidgetItem* target);
    void AddUserCommand();
    void AddUserTemplate();
    // Replaces the user's stored favourites with the tree's; false (after the error box)
    // when nothing was changed.
    bool SaveFavorites();

    TcxTreeList* komutlar = nullptr;
    TcxTreeList* favoriler = nullptr;
    QPushButton* komutEkle;
    QPushButton* sablonEkle;

protected:
    void FormShow() override;
    void cmdOKExecute() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddFavorite(int tag, const QString& caption, const QString& path, int image, QTreeWidgetItem* before);
    QIcon SmallIcon(int index) const;
};

// The command list (favourites off) or the favourites editor of the main window's tree;
// true when the favourites were saved.
bool ShowKomutlarListesi(TCommander& commands, bool favorites, TcxTreeList* favoriteTree);
bool InputUserCommand(QString& name, QString& path);
bool InputUserTemplate(QString& name, QString& path);

}  // namespace zd
