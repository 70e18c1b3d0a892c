#pragma once

namespace Vantor::Framework {

// A record a storage keeps, exchanged with the server in the form T.
template <class T> class IConvertableDBData {
public:
    virtual ~IConvertableDBData() = default;

    // Takes the values of the server's form; false when there is none (a null dbData).
    virtual bool SetDataFromDB(const T* dbData) = 0;
    // The server's form of this record.
    virtual T ConvertToDBData() const = 0;

protected:
    IConvertableDBData() = default;
    IConvertableDBData(const IConvertableDBData&) = default;
    IConvertableDBData(IConvertableDBData&&) = default;
    IConvertableDBData& operator=(const IConvertableDBData&) = default;
    IConvertableDBData& operator=(IConvertableDBData&&) = default;
};

} // namespace Vantor::Framework
