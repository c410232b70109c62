#pragma once

#include <QString>

namespace zarvo {

// Asks the operator whether the program may end. The window puts up a message box;
// tests answer it themselves.
class CloseQuestion
{
public:
    enum class Answer { Yes, No, Dismissed };

    virtual ~CloseQuestion() = default;
    virtual Answer ask(const QString& question) = 0;
};

} // namespace zarvo
