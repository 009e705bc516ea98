# Runs the parts database builder on rows that break one rule each and expects it to refuse every one of
# them (non-zero exit, a message naming the fault, no database left behind); then on the sample rows. The
# small base rows also fall short of what the sample must show (120 parts, five parts per selection table,
# ...), so each case names the message it expects among several.
# Arguments: -DBUILDER=<builder> -DDATA=<data folder> -DWORK=<scratch folder>
file(MAKE_DIRECTORY ${WORK})
set(base "
INSERT INTO AppInfo VALUES (1, 0);
INSERT INTO AppInfo_DatabaseVersions VALUES (1, 'x');
INSERT INTO DeviceTypes (DeviceType, DevTypeOrder, TxMode, RxMode) VALUES ('Device', 0, 1, 1), ('Temp Part', 1, 1, 1), ('Amp', 10, 1, 1);
INSERT INTO Devices (PartNumber, DeviceType, TxMode, RxMode) VALUES ('P1', 'Amp', 1, 1);
CREATE TEMP TABLE SampleSpec (DeviceID TEXT, Frequency REAL, Gain REAL, OIP3 REAL, OP1dB REAL, NF REAL,
  isRxMode INTEGER DEFAULT 0, InputZ REAL DEFAULT 50, OutputZ REAL DEFAULT 50);
INSERT INTO SampleSpec (DeviceID, Frequency, Gain, OIP3, OP1dB, NF) VALUES ('P1', 100, 10, 30, 20, 2);
")
set(cases
  "specification row without its device|INSERT INTO SampleSpec (DeviceID, Frequency, Gain, OIP3, OP1dB, NF) VALUES ('P9', 1, 1, 1, 1, 1)"
  "device whose type is not in DeviceTypes|INSERT INTO Devices (PartNumber, DeviceType, TxMode, RxMode) VALUES ('P2', 'Nope', 1, 1)"
  "device without specification rows|INSERT INTO Devices (PartNumber, DeviceType, TxMode, RxMode) VALUES ('P3', 'Amp', 1, 0)"
  "custom part|UPDATE Devices SET CustomPart = 1"
  "custom device type|INSERT INTO DeviceTypes (DeviceType, IsCustom, TxMode) VALUES ('Mine', 1, 1)"
  "are not \"Device\", \"Temp Part\"|UPDATE DeviceTypes SET DevTypeOrder = 5 WHERE DeviceType = 'Device'"
  "linear column out of step|INSERT INTO DeviceSpec (DeviceID, Frequency, Gain, OIP3, OP1dB, NF, Gain_W, OIP3_W, OP1dB_W, NF_W) VALUES ('P1', 200, 10, 30, 20, 2, 1, 1, 1, 1)"
  "part number listed twice in one mode|INSERT INTO Devices (PartNumber, DeviceType, TxMode, RxMode) VALUES ('P1', 'Amp', 1, 0)"
  "selection table missing|SELECT 1"
  "fewer than 120 parts with several stored frequencies|SELECT 1"
  "no VGA/VVA part with several settings at several frequencies|SELECT 1"
  "no mixer stored on both sides|SELECT 1"
  "device type without a part: 'Atten'|INSERT INTO DeviceTypes (DeviceType, DevTypeOrder, TxMode, RxMode) VALUES ('Atten', 20, 1, 1)"
  "selection table with fewer than 5 parts: SelectionTable_ADC (1)|CREATE TABLE \"SelectionTable_ADC\" AS SELECT '' AS FORMATDATA_FormatTag, 'P1' AS PartNumber, '1' AS FORMATDATA_NrRowsToAllow"
  "part of a selection table not in Devices: 'SelectionTable_ADC' 'P404'|CREATE TABLE \"SelectionTable_ADC\" AS SELECT '' AS FORMATDATA_FormatTag, 'P404' AS PartNumber, '1' AS FORMATDATA_NrRowsToAllow"
  "format column between its shown columns: SelectionTable_ADC|CREATE TABLE \"SelectionTable_ADC\" AS SELECT '' AS FORMATDATA_FormatTag, 'P1' AS PartNumber, '1' AS FORMATDATA_NrRowsToAllow, 'x' AS Notes")
foreach(case IN LISTS cases)
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} expected)
  math(EXPR start "${bar} + 1")
  string(SUBSTRING "${case}" ${start} -1 statement)
  file(WRITE ${WORK}/rows.sql "${base}${statement};\n")
  file(REMOVE ${WORK}/out.db)
  execute_process(COMMAND ${BUILDER} ${WORK}/out.db ${DATA}/schema.sql ${WORK}/rows.sql
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(rc EQUAL 0 OR EXISTS ${WORK}/out.db)
    message(FATAL_ERROR "accepted: ${statement}")
  endif()
  string(FIND "${err}" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "refused without naming '${expected}': ${err}")
  endif()
endforeach()

execute_process(COMMAND ${BUILDER} ${WORK}/out.db ${DATA}/schema.sql ${DATA}/sample.sql ${DATA}/selectiontables.sql
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/out.db)
  message(FATAL_ERROR "the sample rows were refused: ${err}")
endif()
