// The program's two text files read the same bytes as the same text: a chain file and the custom devices
// file written on Windows with bytes the code page leaves unassigned.
#include <gtest/gtest.h>

#include <fstream>

#include "core/chainfile.h"
#include "devicelib/customdevicesxml.h"
#include "devicelib/customparts.h"
#include "fixtures.h"

namespace vantrel::devicelib {
namespace {

TEST(TextFiles, TheSameBytesReadAlikeInAChainFileAndInTheCustomDevicesFile) {
    // Unassigned 0x81 and 0x9D, the euro sign 0x80 and the micro sign 0xB5 of Windows-1252.
    const std::string part = "DEMO-\x81\x80\xB5\x9D";
    const std::string expected = "DEMO-\xEF\xBF\xBD\xE2\x82\xAC\xC2\xB5\xEF\xBF\xBD";

    core::ChainFileContent content;
    content.stages.resize(1);
    content.stages[0].device.PartNumber = "PART";
    std::string text = core::formatChainFile(content);
    text.replace(text.find("PART"), 4, part);
    const core::ChainFileParse chain = core::parseChainFile(text, 20);
    ASSERT_EQ(chain.status, core::ChainFileStatus::Read);
    EXPECT_EQ(chain.content.stages[0].device.PartNumber, expected);

    testing::TempFolder folder;
    const std::string db = testing::copySampleDatabase(folder);
    const std::string xml = folder.file(CustomDevicesFileName);
    std::ofstream(xml, std::ios::binary)
        << "<CustomDevices DateTimeSaved='20260102 03:04' >\r\n<Device>\r\n  <PartNumber>" << part
        << "</PartNumber>\r\n  <DeviceType>Amp</DeviceType>\r\n  <Voltage>5</Voltage>\r\n  <Current>50</Current>\r\n"
           "  <FreqLow>0</FreqLow>\r\n  <FreqHigh>0</FreqHigh>\r\n  <CustomPart>True</CustomPart>\r\n"
           "  <TxMode>True</TxMode>\r\n  <RxMode>True</RxMode>\r\n  <DeviceSpecs>\r\n  </DeviceSpecs>\r\n"
           "</Device>\r\n</CustomDevices>\r\n\r\n";
    testing::ScriptedDialogs dialogs;
    CustomParts importer(dialogs, xml);
    ASSERT_EQ(importer.ConnectToDb(db), StatusOk);
    std::int32_t count = 0;
    ASSERT_EQ(importer.LoadCustomDevicesFromDiskIntoDatabase(count), StatusOk) << importer.errorRecord.msErrorMsg;
    ASSERT_EQ(count, 1);
    const ResultSet rows = Database::open(db, OpenMode::ReadOnly)
                               .query("SELECT PartNumber FROM Devices WHERE CustomPart = 1");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.value(0, "PartNumber").toText(), expected);
}

}  // namespace
}  // namespace vantrel::devicelib
