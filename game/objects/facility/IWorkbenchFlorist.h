#pragma once

// A florist standing at a staff seat of the flower workbench, as the workbench sees it: whether it is free to take
// the next trimming order now. The florist holds its staff seat, so the workbench finds it as that seat's holder.
class IWorkbenchFlorist {
public:
    virtual ~IWorkbenchFlorist() = default;

    virtual bool IsWorkable() const = 0;
};
