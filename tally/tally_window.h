#pragma once
// The win tally window: the player's own games and wins, and for each chosen
// opponent the games together and who won them, in total and this session.
// Created once at start, loading the tally file then or when first needed,
// and saved after every change and once more when destroyed at exit.
#include "tally/tally_book.h"
#include "tally/tally_file.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tally {

// What the window takes from its surroundings; every empty member falls back
// to the program's own choice.
struct Surroundings {
    // The tally file; empty: beside the executable or in the user's data folder.
    QString filePath;
    // How the file is written; empty: files::replaceFile.
    Writer writer;
    // Shows an error text; empty: the application's error report.
    std::function<void(const QString &text)> reportError;
    // Told of a save that failed while the program runs; empty: nothing is said.
    files::SaveFailed saveFailed;
    // Asks a Yes/No question; true for Yes. Empty: a confirmation box.
    std::function<bool(const QString &question)> confirm;
    // Reads the file and builds the window's content when first needed
    // (shown, a game recorded, fill()) instead of when created.
    bool fillWhenNeeded = false;
};

class TallyWindow : public QWidget {
    Q_OBJECT
public:
    explicit TallyWindow(QWidget *parent = nullptr);
    explicit TallyWindow(Surroundings surroundings, QWidget *parent = nullptr);
    // Saves the tally once it was read; a failure here is ignored, as nothing can show it any more.
    ~TallyWindow() override;

    // Builds the content and reads the tally file, once.
    void fill();

    // The names of the other seated players as the player window shows them
    // (own seat and "<Waiting>" already left out).
    void setPlayersProvider(std::function<QStringList()> players);
    // Fills "Players In Current Game"; also done whenever the window is shown.
    void loadchecklist();
    // Records a finished game the player sat in: the winner's name, or
    // "addtomine" when the player won. Saves the tally.
    void addgame(const QString &winner);

    const TallyBook &book() const { return book_; }
    const QString &filePath() const { return file_.path(); }

    // Fills the window before it is first shown.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildOwnPanel();
    void buildOpponentPanel();
    void buildLists();
    void loadtally();
    void showOwnTotals();
    void save();
    void startTallying(QListWidgetItem *item);
    void stopTallying(QListWidgetItem *item);
    void showOpponent();
    void resetTally();
    QListWidgetItem *appendTallied(const QString &name);

    Surroundings surroundings_;
    TallyFile file_;
    TallyBook book_;
    std::function<QStringList()> players_;
    std::array<QLabel *, 4> mylabels_{};
    std::array<QLabel *, 8> labels_{};
    QLabel *label_hisname_ = nullptr;
    QLabel *label_hisnametop_ = nullptr;
    QListWidget *checklist_ = nullptr;
    QListWidget *listbox_tally_ = nullptr;
    bool centred_ = false;
    bool filled_ = false;
    // Off when a file that could not be read could not be moved aside either.
    bool saving_ = true;
};

}  // namespace tally
