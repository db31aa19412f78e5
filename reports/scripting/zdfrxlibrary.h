#pragma once

#include <QString>
#include <QVariant>
#include <functional>

namespace zd {

class Script;
class TBaseDataModule;
class TReport;

// The routines, variables and classes the program adds to every script it runs and to the
// script of every layout it loads. One instance for the whole program (CreateRoutineLibrary).
// The routines reach the data module through GetDataMod on the window thread; a background
// script's queries run on its own connection (ScriptDatabase) and everything it asks of the
// user or of the shared report goes through RunOnWindowThread.
class TZDFRXLibrary {
public:
    TZDFRXLibrary();
    virtual ~TZDFRXLibrary();
    TZDFRXLibrary(const TZDFRXLibrary&) = delete;
    TZDFRXLibrary& operator=(const TZDFRXLibrary&) = delete;

    static TZDFRXLibrary* Instance();  // nullptr before CreateRoutineLibrary

    // Adds the library to R: FFilter '' and ReadFilterOnly True; for a free-standing script
    // (isFormScript false) a blank form of its own as Self when R has none, freed with R;
    // then the routines. Names R already knows are left as they are.
    void InstallLibToScript(Script& R, bool isFormScript);
    // Puts the library into the report's script each time the report makes it.
    void InstallLibToReport(TReport& R);

    // The main window's data module; nullptr before there is one.
    virtual TBaseDataModule* GetDataMod() const;

    // The script this thread installed into most recently, while it lives; AddVariable and
    // GetVariable act on it.
    Script* FScript() const;
    // True while this thread's separators are switched for SQL text.
    bool FSeperatorChanged() const;

    // Prepare the layout and mail it as PDF, or mail the existing files of a ";" list (at
    // most 33). Unmet settings send nothing and say nothing; a failure shows the error box.
    // The sending runs on a worker while a busy box shows; the call returns when it ended.
    void SendMailReport(const QString& FR3FileName, const QString& Konu, const QString& Icerik,
                        const QString& MailAdresses);
    void SendMailAttachment(const QString& FNames, const QString& Konu, const QString& Icerik,
                            const QString& MailAdresses);
};

// The script dialog on a script file with the caller's FIslemNo and FDetayIslemNo (null when
// the script has none), modally; filled by the script dialog's part.
using ShowScriptDialogHook = std::function<void(const QString& scriptName, const QVariant& islemNo,
                                                const QVariant& detayIslemNo)>;
ShowScriptDialogHook& ScriptDialogHook();

// Makes the program-wide library and lets the data module install it into every layout.
void CreateRoutineLibrary();
// Installs the program-wide library (made on first use) into a script.
void InstallLibToScript(Script& script, bool isFormScript);

}  // namespace zd
