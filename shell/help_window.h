#pragma once
#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;
class QStackedWidget;
class QTextBrowser;

namespace shell {

// The help window: seven pages of text stacked in one place, a side panel of
// text buttons that bring a page to the front, and the credits.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPages = 7;

    explicit HelpWindow(QWidget *parent = nullptr);

    // What "About" does: shows the about window.
    void setAboutShower(std::function<void()> show) { showAbout_ = std::move(show); }

    // Brings the page "memo" + the button's tag to the front, titled with its caption.
    void showPageOf(QAbstractButton *button);
    void showAbout();

    // The page in front and the one named memo<n>.
    QTextBrowser *currentPage() const;
    QTextBrowser *page(int n) const;
    QString caption() const;

    // The pages are written when the window is first shown or asked for one.
    void setVisible(bool visible) override;

private:
    QAbstractButton *sideButton(const QString &name, const QString &caption, int top, int tag);
    void writePages() const;

    QWidget *side_;
    QLabel *caption_;
    QStackedWidget *pages_;
    int front_ = 1;  // the number of the page in front
    std::function<void()> showAbout_;
};

}  // namespace shell
