/*
 * Drives the main window from login to close and checks its ribbon, menus, favourites, options,
 * backup reminder and pictures. Options, menu files and favourites are prepared first, because the
 * window picks them up while it is built or shown. Show() returns a visible window, while Login()
 * stops before that, so a test can still change the database or the size. Message boxes go to a
 * scripted presenter that takes queued answers and keeps what was shown; a queued 1 refuses the
 * quit question. The recording forms note the tags of commands that run in their ran list.
 */
#include "framework/commands/commander.h"
#include "framework/core/launcher.h"
#include "framework/core/passwordhash.h"
#include "framework/data/basedatamod.h"
#include "framework/login/tests/maindatabasefixture.h"
#include "framework/login/zdlogin.h"
#include "framework/mainwindow/clocktimer.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/messages/glyphs.h"
#include "framework/zdmain/programstart.h"
#include "platform/report/reportpreview.h"
#include "platform/text/clock.h"
#include "platform/text/inifile.h"
#include "platform/ui/navbar.h"
#include "platform/ui/ribbon.h"
#include "platform/ui/treelist.h"
#include "testsupport/screenshot.h"
#include "testsupport/scriptedpresenter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>

#include "framework/zdmain/tests/zdmainfixture.h"

namespace {

TEST_F(MainWindowTest, BothRibbonsCarryTheirTabsGroupsAndCaptionsInOrder)
{
    // One line per group, as "tab / group: captions", in screen order. A group without listed
    // commands still has its line, as Araçlar / Renkler shows.
    const QStringList office = {
        "Finansman / Cari Kartlar: Cari Kartlar (Özet), Cari Kartlar, Alıcı Cari Kartlar, Satıcı Cari Kartlar, "
        "Cari Kartlar Listesi, Hesap Özeti, Cari Karta Virman, Cari Karta Virman Listesi, Cari Gelir/Gider, "
        "Finansman Ek Alanlar, Finansman Ek Tablo",
        "Finansman / Alış / Satış Protokolleri: Ürün Satış Protokolleri, Ürün Alış Protokolleri",
        "Stok Kartları / Stok Kartları: Stok Kartları (Özet), Stok Kartları, Demirbaşlar, Stok Ek Alanlar, "
        "Stok Ek Tablo, Bayrak Kodları, Stok Listesi, Etiket Yazdır",
        "Stok Kartları / Stok İşlemleri: Depo Hareket Fişi, Eski Depo Hareket Fişleri, Stok Hareket Fişi, "
        "Eski Stok Hareket Fişleri, Depo Kabul Fişi, Eski Depo Kabul Fişleri, Depo Gönderim/Kabul Analizi, "
        "Depo Durum Analizi, Depo Durumu",
        "Stok Kartları / Özel 1: Stok Maliyetlendirme, Stok Değer Raporu",
        "Personel / Personel: Personel (Özet), Personel, Personel Ek Alanlar, Personel Ek Tablo, "
        "Personel Çalışma Saatleri, Personel İzin, Raporlu Personel, Bordro",
        "Personel / Personel Avans / Maaş: Avans, Maaş Bordrosu, Maaş Ödemesi",
        "Siparişler / Alınan Siparişler: Alınan Sipariş, Eski Alınan Siparişler, İhtiyaç Listesi, Bekleyen Siparişler",
        "Siparişler / Verilen Siparişler: Verilen Sipariş, Eski Verilen Siparişler, Bekleyen Siparişler, "
        "Sipariş Belgelendir",
        "Sevkiyat / Terminal: Depo Görevlileri, Veri Hazırla, Programı Yükle, Veri Gönder, Verileri Oku",
        "Sevkiyat / Dizayn: Yazıcı Ayarları, Dizayn Yedekle, Dizayn Yükle",
        "Faturalar / Ürün Satışları: Satış Faturası, Peşin Sat. Fat., Satış İade Faturası, Satış İrsaliyesi, "
        "Satış İade İrsaliyesi, Satış Faturası Kapat",
        "Faturalar / Ürün Alımları: Alış Faturası, Alış İade Faturası, Alış İrsaliyesi, Alış İade İrsaliyesi, "
        "Alış Faturası Kapat",
        "Faturalar / Eski Faturalar: Satış Faturaları, Alış Faturaları, İrsaliye Faturalaştır",
        "Bankalar / Bankalar: Bankalar, Banka Ek Alanlar, Banka Ek Tablo",
        "Bankalar / POS Cihazları: POS Cihazlar, POS Cihaz Teslim Et, POS Cihaz Teslim Al",
        "Bankalar / Banka İşlemleri: Gelen Havale, Giden Havale, Bankaya Yatırılan, Bankadan Çekilen, "
        "Bankadan Tahsilat, Bankadan Ödeme, Yeni Takas Bordrosu, Virman, Banka Gelir/Gider, Eski Banka Hareketleri",
        "Ödeme / Tahsilatlar / Cari Girişler: Cari Giriş Bordrosu, Cari Giriş Tahsil Bordrosu, "
        "Cari Giriş İade Bordrosu, Eski Cari Giriş Bordroları",
        "Ödeme / Tahsilatlar / Cari Çıkışlar: Cari Çıkış Bordrosu, Cari Çıkış Tahsil Bordrosu, "
        "Cari Çıkış İade Bordrosu, Eski Cari Çıkış Bordroları",
        "Ödeme / Tahsilatlar / Portföyler: Tüm Evraklar, Tüm Portföyüm, Tüm Evraklarım",
        "Kasa / Tanımlar: Kasa Tanımları, Kasa İşlemleri",
        "Kasa / İşlemler: Kasa Defterim, Yeni Kasa İşlemi, Bankaya Yatırılan, Bankadan Çekilen, "
        "Cari Giriş Bordrosu, Cari Çıkış Bordrosu",
        "Araçlar / Sabit Tanımlar: Depo Tanımları, Stok Grupları, Cari Kart Grupları, KDV Tevkifat Oranları, "
        "Renkler, Bedenler, Ambalajlar, Stok Hareket Tanımları, Çalışlan Döviz Tanımları, Günlük Kurlar, Kur Güncelle",
        "Araçlar / Komutlar: Komutlar Listesi, Favori Komutlar",
        "Araçlar / Araçlar: İşlemler Geçmişi, Sorgu Oluşturucu, Veri Küpü, Dil Dosyası Oluştur, Dışa Veri Aktar, "
        "Şablon Çalıştır, Ribbon Sakla",
        "Araçlar / Renkler: ",
        "Toplu İşlemler / Stok Toplu İşlemler: Toplu Stok Girişi, Toplu Stok Fiyat Değiştir, Dışarıya Stok Listesi Ver",
        "Raporlar / Raporlar: Raporlar, ZEPO, Kullanıcı Raporu Çalıştır, Rapor Dizayn",
    };
    // User tables are missing in a new period database: their commands stay, disabled.
    std::unique_ptr<RecordingZdForm> form = Show<RecordingZdForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(RibbonText(*form->ribbon()), office);
    EXPECT_EQ(form->ribbon()->ActiveTab()->Caption(), QStringLiteral("Finansman"));
    EXPECT_EQ(form->ribbon()->objectName(), QStringLiteral("dxRibbon1"));
    ASSERT_EQ(form->ribbon()->QuickAccessButtons().size(), 4);
    QStringList quick;
    for (TRibbonButton* b : form->ribbon()->QuickAccessButtons())
        quick << b->Action()->text();
    EXPECT_EQ(quick, (QStringList{"Cari Kartlar", "Stok Kartları", "Bankalar", "Personel"}));
    EXPECT_EQ(form->Action("cmdSatisFaturalari")->menu()->actions().size(), 5);
    EXPECT_EQ(form->Action("cmdYaziciAyarlari")->menu()->actions().at(5)->text(), QStringLiteral("Tahsilat Makbuzu"));
    form->close();
    // The first window is destroyed before the second form class is shown, so the two never exist
    // together.
    form.reset();

    // The second form's ribbon is described as edits to the first list, so a caption changed above
    // carries over to both checks.
    QStringList edition = office;
    const auto replace = [&edition](const QString& from, const QString& to) {
        for (QString& line : edition)
            line.replace(from, to);
    };
    // Removal by position has to come before other lines are dropped, while index 1 is still the
    // protocols group.
    edition.removeAt(1);  // protocols
    replace(", Satış Faturası Kapat", "");
    replace(", Alış Faturası Kapat", "");
    replace("Personel Çalışma Saatleri, Personel İzin, Raporlu Personel, Bordro", "Personel Çalışma Saatleri");
    edition.removeIf([](const QString& line) { return line.startsWith("Siparişler"); });
    // The tab name stands at the head of two group lines, so renaming the tab takes two
    // replacements. This one also swaps Depo Görevlileri for two other commands.
    replace("Sevkiyat / Terminal: Depo Görevlileri,", "Ferunmak / Terminal: Plasiyerler, Root Tanımları,");
    replace("Sevkiyat / Dizayn", "Ferunmak / Dizayn");
    replace(", Çalışlan Döviz Tanımları, Günlük Kurlar, Kur Güncelle", "");
    replace(", Kullanıcı Raporu Çalıştır, Rapor Dizayn", ", Kullanıcı Raporu Çalıştır");
    std::unique_ptr<RecordingMainForm> main = Show<RecordingMainForm>();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(RibbonText(*main->ribbon()), edition);
    EXPECT_EQ(main->TerminalDataFile, QStringLiteral("ZANDREL.LUM"));
    // The last tab sits at size - 1 in the tab bar, which counts in the same order as Tabs().
    EXPECT_FALSE(main->ribbon()->TabBar()->isTabVisible(int(main->ribbon()->Tabs().size()) - 1))
        << "the extra tab stays hidden";
    // Personel İzin has left the expected ribbon text, but this action can still be looked up by
    // name and is merely disabled.
    EXPECT_FALSE(main->Action("cmdPersonelIzin")->isEnabled());
    EXPECT_EQ(main->windowTitle(), QStringLiteral("BRUMELKA ( Birinci Firma - 2024 )"));
    main->close();
}

TEST_F(MainWindowTest, ApplicationMenuHoldsModulesGroupPopupsReportsAndQuit)
{
    std::unique_ptr<RecordingMainForm> form = Show<RecordingMainForm>();
    ASSERT_NE(form, nullptr);
    QStringList entries;
    // Separators become "|" so that their place in the menu is compared too.
    for (QAction* action : form->ribbon()->ApplicationMenu()->actions())
        entries << (action->isSeparator() ? QStringLiteral("|") : action->text());
    EXPECT_EQ(entries, (QStringList{"Modüller", "Faturalar", "Stok ve Depo", "Cari Hareketler", "Kasa İşlemleri",
                                    "Banka İşlemleri", "Raporlar", "|", "Çıkış", "Program Hakkında", "Seçenekler"}));
    EXPECT_EQ(form->ribbon()->ApplicationMenu()->actions().at(0)->menu()->actions().size(), 4);
    EXPECT_FALSE(form->cmdHakkinda->isEnabled()) << "no about window";
    EXPECT_EQ(form->GetOptionsFormClass(), QStringLiteral("TZDOptionsFrm"));
    // The answer has to be queued before the trigger, since the question is asked inside it. The
    // window survives the 1 and is then closed with a 0.
    presenter.QueueAnswer(1);
    form->cmdCikis->trigger();
    EXPECT_TRUE(form->isVisible()) << "the quit question answered No";
    presenter.QueueAnswer(0);
    form->close();
}

TEST_F(MainWindowTest, FavouritesNumberUserCommandsWithOneCounterAndSkipVanishedTags)
{
    // Kinds -2 and -1 share one counter. The first -2 takes 1 and becomes -50001, the second takes
    // 2 and becomes -50002, and the -1 takes 3 and becomes -3. Tag 9999 stays as it is but shows
    // the command's own caption instead of the stored one. Tag 246 matches no command, so its row
    // is dropped and the counter does not move.
    AddFavorite(-2, "Şablon Bir", "/sablon/bir.zds", 1);
    AddFavorite(9999, "Çıkış", "", 2);
    AddFavorite(-2, "Şablon İki", "/sablon/iki.zds", 3);
    AddFavorite(246, "Yok Artık", "", 4);
    AddFavorite(-1, "Hesap Makinesi", "/usr/bin/calc", 5);
    const int other = AddUser("veli", HashPassword("Parola2", 1000), "Veli");
    // Order 0 would put this row first in the tree if favourites were not filtered by user.
    mainConn.Execute("INSERT INTO TBLFAVORIMENU(USERID, CMDID, KOMUT, PRGPATH, SIRANO) VALUES(:U, -1, 'Başkası', '', 0)",
                     {{"U", other}});
    std::unique_ptr<RecordingZdForm> form = Show<RecordingZdForm>();
    ASSERT_NE(form, nullptr);
    // A message at this point means that loading went wrong; its text is put into the failure so
    // the cause can be read from the log.
    for (const MessageRequest& shown : presenter.Shown())
        ADD_FAILURE() << shown.remark.toStdString() << ": " << shown.text.toStdString();
    TcxTreeList& tree = *form->favoriCmdTreeList;
    QStringList rows;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = tree.topLevelItem(i);
        rows << QStringLiteral("%1 %2 %3").arg(TcxTreeList::NodeValue(node).toInt()).arg(node->text(0), node->text(1));
    }
    EXPECT_EQ(rows, (QStringList{"-50001 Şablon Bir /sablon/bir.zds", "9999 Programı Sonlandır ",
                                 "-50002 Şablon İki /sablon/iki.zds", "-3 Hesap Makinesi /usr/bin/calc"}));
    // The icon follows the kind of favourite: 17 for the -1 entry, 6 for a -2 entry.
    EXPECT_EQ(form->Commander()->CommandByTag(-3)->ImageIndex, 17);
    EXPECT_EQ(form->Commander()->CommandByTag(-50002)->ImageIndex, 6);
    EXPECT_EQ(form->Commander()->CommandByTag(-50001)->Aciklama, QStringLiteral("/sablon/bir.zds"));
    EXPECT_EQ(form->favoriCmdTreeList->columnCount(), 2);

    // Return acts on the current item, so that has to be set first. The double click is emitted as
    // a signal that names its own item, and the order of the two tags in ran shows that both
    // routes work.
    tree.setCurrentItem(tree.topLevelItem(3));
    QTest::keyClick(&tree, Qt::Key_Return);
    emit tree.itemDoubleClicked(tree.topLevelItem(0), 0);
    EXPECT_EQ(form->ran, (QList<int>{-3, -50001}));
    presenter.QueueAnswer(0);
    form->close();
}

TEST_F(MainWindowTest, AMainDatabaseNamedAfterAnSqliteSchemaIsRefused)
{
    std::unique_ptr<RecordingZdForm> form = Login<RecordingZdForm>();
    ASSERT_NE(form, nullptr);
    // SQLite reserves the name main for the database a connection was opened on, so a table name
    // prefixed with it would lead there and not to a separate main database. The name is changed
    // before show(), which is when the favourites are read.
    form->Options().SetDatabase(QStringLiteral("main"));
    form->show();
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Shown().first().remark, QStringLiteral("Favori Komutlar Okunamadı"));
    EXPECT_TRUE(presenter.Shown().first().text.contains(QStringLiteral("şema adı")));
    EXPECT_EQ(form->favoriCmdTreeList->topLevelItemCount(), 0);
    presenter.QueueAnswer(0);
    form->close();
}

TEST_F(MainWindowTest, HiddenRibbonLeavesTheMenuTreeAndTheTypeAheadBox)
{
    QFile file(pathInProgramFolder("MENU.MNU"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<BRUMELKA><SUBMENU CAPTION=\"Benim\" IMAGE=\"3\"><K TAG=\"66\" IMAGE=\"3\" CAPTION=\"Cariler\"/>"
               "</SUBMENU><K TAG=\"9999\" IMAGE=\"12\" CAPTION=\"Kapat\"/></BRUMELKA>");
    // Closing flushes the text to disk before the window loads the menu from it.
    file.close();
    // RIBBON 1 hides the ribbon; the quick menu bar and the edit box then take over. USERMENU 1
    // switches to the menu file named in USERMENUFILE.
    WriteOption("GENEL", "RIBBON", "1");
    WriteOption("GENEL", "USERMENU", "1");
    WriteOption("GENEL", "USERMENUFILE", pathInProgramFolder("MENU.MNU"));
    std::unique_ptr<RecordingZdForm> form = Show<RecordingZdForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->ribbon()->isVisible());
    EXPECT_TRUE(form->dxBarQuickMenu->isVisible());
    EXPECT_TRUE(form->cmdEdit->isVisible());
    TcxTreeList& tree = *form->zdMenuTree;
    // The submenu and the quit command make two top items; the command with tag 66 is a child of
    // the first.
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("Benim"));
    QTreeWidgetItem* cariler = tree.topLevelItem(0)->child(0);
    tree.setCurrentItem(cariler);
    emit tree.itemDoubleClicked(cariler, 0);
    EXPECT_EQ(form->ran, QList<int>{66});
    EXPECT_EQ(form->cmdEdit->count(), 2) << "the menu file's commands have no names";

    // The built-in "Cikis" is not in the file; a table from the catalogue still finds it.
    form->ran.clear();
    // Typing Cikis runs tag 9999, which asks the quit question. The queued 1 keeps the window
    // open, so the command counts as run while the form is still there to be checked.
    presenter.QueueAnswer(1);
    form->PopupCommander()->CreatedxBarMRUEdit(form->cmdEdit);
    form->cmdEdit->lineEdit()->setText("Cikis");
    QTest::keyClick(form->cmdEdit->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(form->ran, QList<int>{9999});
    EXPECT_TRUE(form->isVisible());
    presenter.QueueAnswer(0);
    form->close();
}

TEST_F(MainWindowTest, RibbonTwoShowsOnlyTheTopRow)
{
    // RIBBON 2 keeps the tab row and folds away the band with the buttons, unlike RIBBON 1, which
    // hides the whole ribbon.
    WriteOption("GENEL", "RIBBON", "2");
    WriteOption("GENEL", "HIZLIMENU", "0");
    std::unique_ptr<RecordingZdForm> form = Show<RecordingZdForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->menuPanel->isVisible()) << "the side panel follows [GENEL] HIZLIMENU";
    EXPECT_FALSE(form->cbHizliMenuVisible->isChecked());
    // The check box works on the open window: ticking it brings back the panel that the option had
    // hidden at start.
    form->cbHizliMenuVisible->setChecked(true);
    EXPECT_TRUE(form->menuPanel->isVisible());
    EXPECT_TRUE(form->dxBarQuickMenu->isVisible());
    EXPECT_TRUE(form->ribbon()->isVisible());
    EXPECT_TRUE(form->ribbon()->TabBar()->isVisible());
    EXPECT_FALSE(form->ribbon()->Band()->isVisible());
    EXPECT_LT(form->ribbon()->height(), 60);
    // A folded band opens on demand for one tab and folds again as soon as a command is triggered.
    form->ribbon()->DropDown(form->ribbon()->TabByCaption("Faturalar"));
    EXPECT_TRUE(form->ribbon()->Band()->isVisible());
    form->Action("cmdSatisFaturasi")->trigger();
    EXPECT_FALSE(form->ribbon()->Band()->isVisible());
    presenter.QueueAnswer(0);
    form->close();
}

TEST_F(MainWindowTest, AMenuFileThatFailsKeepsTheBuiltInMenuAndNamesTheFile)
{
    QFile file(pathInProgramFolder("MAINMENU.MNU"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first command is well formed and the second has a tag that is not a number. One bad
    // entry rejects the whole file, so Bir does not reach the tree either.
    file.write("<BRUMELKA><K TAG=\"1\" IMAGE=\"1\" CAPTION=\"Bir\"/><K TAG=\"x\" IMAGE=\"1\"/></BRUMELKA>");
    file.close();
    // No USERMENUFILE is written here, so the window falls back to MAINMENU.MNU, which is found
    // through the current folder.
    QDir::setCurrent(pathInProgramFolder(""));
    WriteOption("GENEL", "USERMENU", "1");
    std::unique_ptr<RecordingZdForm> form = Show<RecordingZdForm>();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Hata"));
    EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("MAINMENU.MNU"))) << presenter.Last().text.toStdString();
    EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("'x'")));
    // Ten groups plus the quit command give 11 items, so the quit command has index 10.
    ASSERT_EQ(form->zdMenuTree->topLevelItemCount(), 11) << "the ten groups of the catalogue and the quit command";
    EXPECT_EQ(form->zdMenuTree->topLevelItem(0)->text(0), QStringLiteral("Cari Kartlar"));
    EXPECT_EQ(form->zdMenuTree->topLevelItem(10)->text(0), QStringLiteral("Programı Sonlandır"));
    presenter.QueueAnswer(0);
    form->close();
}

TEST_F(MainWindowTest, BackupReminderRunsOnceAfterShowingAndFromTheDatabaseButton)
{
    struct Case {
        // The days go in as option text. With "0" no reminder is due at start, with "3" there is
        // one.
        const char* days;
        int remindersAtStart;
    };
    for (const Case& c : {Case{"0", 0}, Case{"3", 1}}) {
        SCOPED_TRACE(c.days);
        WriteOption("SERVER", "DBYEDEKTIME", c.days);
        std::unique_ptr<RecordingZdForm> form = Show<RecordingZdForm>();
        ASSERT_NE(form, nullptr);
        // Counted after Show(), so that boxes from opening the window stay out of the differences
        // below.
        const qsizetype before = presenter.Shown().size();
        EXPECT_TRUE(form->BackupTimer().Enabled());
        // The fixed clock is moved on by one second and Check() is called by hand, so the timer
        // comes due without any waiting.
        Clock::SetFixed(Clock::Now().addMSecs(1000));
        // Queued for the expected reminder alone; in the round with "0" no box appears, and a
        // spare answer would be left for a later question.
        if (c.remindersAtStart)
            presenter.QueueAnswer(2);  // "Kapat"
        form->BackupTimer().Check();
        EXPECT_FALSE(form->BackupTimer().Enabled()) << "it fires once";
        EXPECT_EQ(presenter.Shown().size() - before, c.remindersAtStart);
        // The button asks whatever the option says: the total rises to 1 in the round with "0" and
        // to 2 in the round with "3".
        presenter.QueueAnswer(2);
        form->cmdDBName->trigger();
        EXPECT_EQ(presenter.Shown().size() - before, c.remindersAtStart + 1);
        EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("ZD2024")));
        presenter.QueueAnswer(0);
        form->close();
    }
}

TEST_F(MainWindowTest, BackupProgramStartsWhenPresentElseTheBoxNamesIt)
{
    // Stands in for the real launcher: it notes the program path, reports success and starts
    // nothing.
    struct RecordingLauncher : Launcher {
        bool startProgram(const QString& program, const QStringList& arguments) override
        {
            started << program;
            EXPECT_TRUE(arguments.isEmpty());
            return true;
        }
        QStringList started;
    } launcher;
    SetLauncher(&launcher);
    std::unique_ptr<RecordingZdForm> form = Show<RecordingZdForm>();
    ASSERT_NE(form, nullptr);
    const QString program = pathInProgramFolder("zdYedek.Exe");
    // The program file does not exist yet, so the box names the full path and the launcher is not
    // called.
    form->RunBackupProgram();
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı Dosya"));
    EXPECT_EQ(presenter.Last().text, "Yedek Alma Programı\n \n" + program + "\n \nBulunamadı");
    EXPECT_TRUE(launcher.started.isEmpty());
    // Creates an empty file and closes it at the end of the statement. Being present is enough, as
    // the launcher never runs it.
    QFile(program).open(QIODevice::WriteOnly);
    presenter.QueueAnswer(1);  // "Yedek Programını Aç"
    form->CheckBackup(true);
    EXPECT_EQ(launcher.started, QStringList{program});
    // The launcher lives on this test's stack, so it is unhooked before the function returns.
    SetLauncher(nullptr);
    presenter.QueueAnswer(0);
    form->close();
}

TEST_F(MainWindowTest, UserTableAndDailyRateCommandsFollowTheirTables)
{
    // Every routine and the rates window are there: only the tables decide.
    struct Form : RecordingZdForm {
        // Answering yes for every routine takes that condition out of play, so a disabled command
        // can be traced to its table.
        bool HasOperation(const QString&) const override { return true; }
    };
    RegisterFormClass<QDialog>(QStringLiteral("TkurlarForm"));
    std::unique_ptr<Form> form = Login<Form>();
    ASSERT_NE(form, nullptr);
    // Created between login and show(), because the window decides on the user table commands
    // while it opens.
    form->DataMod()->conn().Execute("CREATE TABLE TBLSTOKLARUSERTABLE (ID INTEGER)");
    form->show();
    // A missing table disables the command but leaves it visible.
    QAction* cari = form->Action("cmdCariUserTable");
    EXPECT_FALSE(cari->isEnabled());
    EXPECT_TRUE(cari->isVisible());
    EXPECT_TRUE(form->Action("cmdStokUserTable")->isEnabled());
    form->DataMod()->conn().Execute("CREATE TABLE TBLDOVIZLER (ID INTEGER)");
    // The command does not watch the table, so it has to be updated after a change. The empty
    // table is not enough; it takes one row to enable the command.
    form->UpdateKurlarCommand();
    EXPECT_FALSE(form->Action("cmdKurlar")->isEnabled()) << "no currency defined";
    form->DataMod()->conn().Execute("INSERT INTO TBLDOVIZLER (ID) VALUES (1)");
    form->UpdateKurlarCommand();
    EXPECT_TRUE(form->Action("cmdKurlar")->isEnabled());
    // Without user fields the field commands are hidden altogether, whereas the user table command
    // stays visible.
    form->HaveUserFields = false;
    form->RefreshUserTableCommands();
    EXPECT_FALSE(form->Action("cmdStokUserFields")->isVisible());
    EXPECT_TRUE(form->Action("cmdStokUserTable")->isVisible());
    presenter.QueueAnswer(0);
    form->close();
}

TEST_F(MainWindowTest, CompanyChangeShowsTheNewCompanyAndPeriod)
{
    std::unique_ptr<RecordingZdForm> form = Show<RecordingZdForm>();
    ASSERT_NE(form, nullptr);
    auto* hosted = new QWidget;
    form->HostForm(hosted);
    QList<QWidget*> refreshed;
    // Collects the widgets passed to the refresh hook, so the last check can show that the hosted
    // one was refreshed exactly once.
    MainHooks().refreshHostedList = [&refreshed](QWidget& w) { refreshed << &w; };
    // Plays the user inside the login dialog. Qt emits activated() for a user's choice and not for
    // setCurrentIndex(), so the signal is sent by hand to make the dialog react to the second
    // company.
    presenter.OnDialog("zdLoginForm", [](QDialog& d) {
        auto& login = static_cast<TzdLoginForm&>(d);
        login.firmaAdiCB->setCurrentIndex(1);
        emit login.firmaAdiCB->activated(1);
        login.pass->setText("Parola1");
        login.cmdOK->trigger();
        return login.result();
    });
    presenter.QueueAnswer(2);
    form->cmdFirmaDegistir->trigger();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("BRUMELKA ( İkinci Firma - 2030 )"));
    EXPECT_EQ(form->cmdDBName->text(), QStringLiteral("IKI2030"));
    EXPECT_EQ(form->cmdFirmaDegistir->text(), QStringLiteral("İkinci Firma/2030"));
    EXPECT_EQ(form->cmdUSers->text(), QStringLiteral("1"));
    EXPECT_EQ(refreshed, QList<QWidget*>{hosted});
    presenter.QueueAnswer(0);
    form->close();
}

TEST_F(MainWindowTest, ActiveFormChangedKeepsTheSharedReportOnTheViewerInFront)
{
    std::unique_ptr<RecordingZdForm> form = Show<RecordingZdForm>();
    ASSERT_NE(form, nullptr);
    QDialog viewer;
    viewer.setObjectName("viewer");
    QDialog other;
    TReportPreviewWindow engine;
    QStringList calls;
    // Returning false tells the form that the window takes no report. For the window called other
    // nothing is logged here, and the form then goes on to detach, which gives "detach" alone.
    MainHooks().attachSharedReport = [&](QWidget& w) {
        if (&w != &viewer)
            return false;
        calls << "attach";
        return true;
    };
    MainHooks().detachSharedReport = [&] { calls << "detach"; };
    auto* hostedViewer = new QDialog;
    hostedViewer->setObjectName("viewer");
    struct Case {
        const char* what;
        QWidget* active;
        QWidget* hosted;
        QString call;
    };
    // Order matters: a hosted widget stays in the main window for later rounds, so the case that
    // hosts nothing has to come before the one that hosts a list. The engine's own preview expects
    // neither call, so the report stays where it is.
    const Case cases[] = {
        {"a report viewer in front", &viewer, nullptr, "attach"},
        {"another window", &other, nullptr, "detach"},
        {"the engine's own preview", &engine, nullptr, ""},
        {"no window", nullptr, nullptr, "detach"},
        {"the main window hosting nothing", form.get(), nullptr, "detach"},
        {"the main window hosting a list", form.get(), new QWidget, "detach"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        if (c.hosted)
            form->HostForm(c.hosted);
        form->ActiveFormChanged(c.active);
        EXPECT_EQ(calls.join(","), c.call);
    }
    // A viewer hosted in the main window is the one attached while the main window is active.
    MainHooks().attachSharedReport = [&](QWidget& w) {
        // Both viewers carry the same object name, so the comparison with CurrentForm() is what
        // proves that the hosted one was passed and not the one on the stack.
        calls << (w.objectName() == "viewer" && &w == form->CurrentForm() ? "attach hosted" : "other");
        return true;
    };
    form->HostForm(hostedViewer);
    // Cleared after hosting, so that the check sees the calls of ActiveFormChanged() alone.
    calls.clear();
    form->ActiveFormChanged(form.get());
    EXPECT_EQ(calls.join(","), QStringLiteral("attach hosted"));
    presenter.QueueAnswer(0);
    form->close();
}

TEST_F(MainWindowTest, WheelOverAComboBoxEditIsSwallowed)
{
    std::unique_ptr<RecordingZdForm> form = Show<RecordingZdForm>();
    ASSERT_NE(form, nullptr);
    // An angle delta of 120 is one notch of an ordinary mouse wheel.
    QWheelEvent wheel(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    form->cmdEdit->lineEdit()->setFocus();
    // Some platforms refuse focus to a window that is not active. The expected result therefore
    // follows the focus actually obtained: true means the event is swallowed, and that happens
    // when the edit holds it.
    const bool editFocused = QApplication::focusWidget() == form->cmdEdit->lineEdit();
    EXPECT_EQ(form->AppMessage(&wheel), editFocused);
    // With the focus on the tree the same wheel event passes through, so scrolling elsewhere still
    // works.
    form->zdMenuTree->setFocus();
    EXPECT_FALSE(form->AppMessage(&wheel));
    QEvent other(QEvent::KeyPress);
    EXPECT_FALSE(form->AppMessage(&other));
    presenter.QueueAnswer(0);
    form->close();
}

// Pictures of the window as a user sees it after the login, in two skins, with the
// ribbon reduced to its top row, and with the tab of the longest group.
TEST_F(MainWindowTest, ScreenshotsOfTheWindowInTwoSkins)
{
    const QString library = pathInProgramFolder("Zandrel.DLL");
    // QFile::copy() does not overwrite an existing file, so an older copy has to go first.
    QFile::remove(library);
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZD_SKINS_LIBRARY), library));
    AddFavorite(2, "", "", 1);
    AddFavorite(-1, "Hesap Makinesi", "/usr/bin/calc", 2);
    struct Case {
        // The skin is the name as stored in the options, while applied is the internal name that
        // CurrentSkin() reports for it: "Ofis 2010 Mavi" gives "Office2010Blue".
        const char* skin;
        const char* ribbon;
        const char* picture;
        const char* applied;
        const char* tab;
    };
    const Case cases[] = {{"Likid Gökyüzü", "0", "anapencere-likid-gokyuzu", "Liquidsky", "Faturalar"},
                          {"Ofis 2010 Mavi", "0", "anapencere-ofis-2010-mavi", "Office2010Blue", "Faturalar"},
                          {"Ofis 2010 Mavi", "2", "anapencere-ribbon-2", "Office2010Blue", "Faturalar"},
                          {"Likid Gökyüzü", "0", "anapencere-finansman", "Liquidsky", "Finansman"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // Written before the login of each round, so the new window starts with this skin and
        // ribbon state.
        WriteOption("GENEL", "SKIN", QString::fromUtf8(c.skin));
        WriteOption("GENEL", "RIBBON", c.ribbon);
        std::unique_ptr<TMainForm> form = Login<TMainForm>();
        ASSERT_NE(form, nullptr);
        // A maximized window would not keep the requested size, so the state is reset before
        // resizing and the pictures come out equally large.
        form->setWindowState(Qt::WindowNoState);
        form->resize(1280, 720);
        form->show();
        form->ribbon()->SetActiveTab(form->ribbon()->TabByCaption(QString::fromUtf8(c.tab)));
        EXPECT_EQ(form->CurrentSkin(), QString::fromLatin1(c.applied));
        // Guards the access to index 140 below, which needs at least 141 images. The glyphs are
        // then compared as images, since two pixmaps have no comparison of their own.
        ASSERT_GT(form->tbLarge.Count(), 140);
        EXPECT_EQ(LargeGlyph(140).toImage(), form->tbLarge.Image(140).toImage()) << "message glyphs from the icon sets";
        const QString path = SaveScreenshot(*form, QString::fromLatin1(c.picture));
        ASSERT_FALSE(path.isEmpty());
        // Loading the file again shows that a readable picture was written and not just a path
        // returned.
        EXPECT_FALSE(QImage(path).isNull());
        presenter.QueueAnswer(0);
        form->close();
    }
}

}  // namespace
