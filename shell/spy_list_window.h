#pragma once
#include <QWidget>

#include <functional>

class QAction;
class QListWidget;
class QMenu;

namespace shell {

// The list of onlookers ("spies"), one line "slot: name" each, with removal
// for the host's player through the list's pop-up menu.
class SpyListWindow : public QWidget {
    Q_OBJECT
public:
    // Asks the host to remove the participant in a slot.
    using Kick = std::function<void(int slot)>;

    explicit SpyListWindow(QWidget *parent = nullptr);

    void addSpy(int slot, const QString &name);
    // Drops the line of that spy; false when no such line is listed.
    bool removeSpy(int slot, const QString &name);
    QStringList spies() const;

    void setKick(Kick kick) { kick_ = std::move(kick); }
    // Only the hosting process may remove anybody.
    void setRemovalEnabled(bool enabled);

    // Notes the line under the pointer (-1 below the last line).
    void notePointedLine(const QPoint &pos);
    // Removes the spy whose line was under the pointer when the menu opened.
    void removePointedSpy();

    QListWidget *list() const { return list_; }
    QMenu *menu() const { return menu_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static QString entry(int slot, const QString &name);

    QListWidget *list_;
    QMenu *menu_;
    QAction *remove_;
    Kick kick_;
};

}  // namespace shell
