#pragma once

#include <QStringList>

#include <vector>

namespace zarvo {

// A control of the program's windows as scripts know it: its window prefix and name,
// and for a control array the number of elements (0 for a single control).
struct ScriptObjectName
{
    const char* name;
    int arraySize;
};

// Every control object the script engine is given at start-up, in registration order.
const std::vector<ScriptObjectName>& scriptObjectNames();

// The read-only program values of the object Get_var.
const QStringList& scriptProgramValueNames();

} // namespace zarvo
