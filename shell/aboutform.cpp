#include "aboutform.h"

#include "commands.h"

#include <QLabel>
#include <QVBoxLayout>

Tabout::Tabout(QWidget *parent) : QWidget(parent)
{
    setObjectName("Tabout");
    setWindowTitle("Tesserin Dominoes - About");
    auto *layout = new QVBoxLayout(this);
    version_ = new QLabel(QString::fromLatin1(cmd::kVersion.data(), int(cmd::kVersion.size())), this);
    version_->setObjectName("version");
    layout->addWidget(version_);
}

QString Tabout::versionText() const { return version_->text(); }
