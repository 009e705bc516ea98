-- Device selection tables: one table "SelectionTable_" + type per family. The first column
-- FORMATDATA_FormatTag marks a formatted table; the rows whose first cell is |#|COLHEADER|#| and
-- |#|COLWIDTH|#| give the shown column headers and relative widths; FORMATDATA_NrRowsToAllow the text
-- lines of each data row.

CREATE TABLE "SelectionTable_ADC" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  FrequencyRange TEXT,
  KeyFigures TEXT,
  Notes TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_ADC" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'Frequency (MHz)', 'Key Figures', 'Notes', ''),
  ('|#|COLWIDTH|#|', '1.5', '1.5', '2', '2', ''),
  ('', 'DEMO-ADC-01', '100 - 250', 'Rin 200 ohm, NF 28 dB', 'Single channel', '1'),
  ('', 'DEMO-ADC-02', '100', 'Rin 100 ohm, NF 29 dB', 'Dual channel', '1');

CREATE TABLE "SelectionTable_Amplifier" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  FrequencyRange TEXT,
  KeyFigures TEXT,
  Notes TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_Amplifier" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'Frequency (MHz)', 'Key Figures', 'Notes', ''),
  ('|#|COLWIDTH|#|', '1.5', '1.5', '2', '2', ''),
  ('', 'DEMO-LNA-01', '100 - 4000', 'G 21.5 dB, NF 0.9 dB', 'Broadband low-noise', '1'),
  ('', 'DEMO-PA-01', '700 - 1800', 'G 31 dB, OP1dB 36.5 dBm', 'Transmit only', '1'),
  ('', 'DEMO-DRV-01', '800 - 2400', 'G 18.4 dB, OIP3 41 dBm', 'Driver', '1');

CREATE TABLE "SelectionTable_DGA/DSA" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  FrequencyRange TEXT,
  KeyFigures TEXT,
  Notes TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_DGA/DSA" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'Frequency (MHz)', 'Key Figures', 'Notes', ''),
  ('|#|COLWIDTH|#|', '1.5', '1.5', '2', '2', ''),
  ('', 'DEMO-DSA-01', '500 - 2000', '-8 to 0 dB settings', 'Digital step attenuator', '1');

CREATE TABLE "SelectionTable_DualDAC" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  FrequencyRange TEXT,
  KeyFigures TEXT,
  Notes TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_DualDAC" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'Frequency (MHz)', 'Key Figures', 'Notes', ''),
  ('|#|COLWIDTH|#|', '1.5', '1.5', '2', '2', ''),
  ('', 'DEMO-DAC-02', '100', 'Rout 50 ohm', 'Two channels', '1');

CREATE TABLE "SelectionTable_IQ_Demodulator" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  FrequencyRange TEXT,
  KeyFigures TEXT,
  Notes TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_IQ_Demodulator" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'Frequency (MHz)', 'Key Figures', 'Notes', ''),
  ('|#|COLWIDTH|#|', '1.5', '1.5', '2', '2', ''),
  ('', 'DEMO-IQD-01', '900 - 1800', 'G 4 dB, NF 12 dB', 'Rout 200 ohm', '1'),
  ('', 'DEMO-IQD-02', '1800', 'G 3 dB, integrated PLL', 'Rout 200 ohm', '1');

CREATE TABLE "SelectionTable_IQ Modulator" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  FrequencyRange TEXT,
  KeyFigures TEXT,
  Notes TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_IQ Modulator" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'Frequency (MHz)', 'Key Figures', 'Notes', ''),
  ('|#|COLWIDTH|#|', '1.5', '1.5', '2', '2', ''),
  ('', 'DEMO-IQM-01', '1800 - 2600', 'G 2 dB, OIP3 24 dBm', 'Rin 100 ohm', '1');

CREATE TABLE "SelectionTable_IQ Modulator with Integrated PLL" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  FrequencyRange TEXT,
  KeyFigures TEXT,
  Notes TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_IQ Modulator with Integrated PLL" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'Frequency (MHz)', 'Key Figures', 'Notes', ''),
  ('|#|COLWIDTH|#|', '1.5', '1.5', '2', '2', ''),
  ('', 'DEMO-IQM-02', '1800', 'G 1.5 dB, OIP3 22 dBm', 'Rin 100 ohm', '1');

CREATE TABLE "SelectionTable_Mixer" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  FrequencyRange TEXT,
  KeyFigures TEXT,
  Notes TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_Mixer" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'Frequency (MHz)', 'Key Figures', 'Notes', ''),
  ('|#|COLWIDTH|#|', '1.5', '1.5', '2', '2', ''),
  ('', 'DEMO-MIX-01', '900 - 1800', 'CL 6.5 dB (Tx), 6 dB (Rx)', 'Both sides stored', '1'),
  ('', 'DEMO-MXP-01', '1800', 'CL 7 dB, integrated PLL', 'Transmit', '1');

CREATE TABLE "SelectionTable_VGA" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  FrequencyRange TEXT,
  KeyFigures TEXT,
  Notes TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_VGA" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'Frequency (MHz)', 'Key Figures', 'Notes', ''),
  ('|#|COLWIDTH|#|', '1.5', '1.5', '2', '2', ''),
  ('', 'DEMO-VGA-01', '100 - 1000', '-12 to 8 dB settings', 'Voltage controlled', '1');

CREATE TABLE "SelectionTable_Balun 1:1" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  FrequencyRange TEXT,
  KeyFigures TEXT,
  Notes TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_Balun 1:1" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'Frequency (MHz)', 'Key Figures', 'Notes', ''),
  ('|#|COLWIDTH|#|', '1.5', '1.5', '2', '2', ''),
  ('', 'DEMO-BAL-11', '900', 'IL 0.5 dB', '50 to 50 ohm', '1');

CREATE TABLE "SelectionTable_Balun 1:2" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  FrequencyRange TEXT,
  KeyFigures TEXT,
  Notes TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_Balun 1:2" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'Frequency (MHz)', 'Key Figures', 'Notes', ''),
  ('|#|COLWIDTH|#|', '1.5', '1.5', '2', '2', ''),
  ('', 'DEMO-BAL-12', '900', 'IL 0.6 dB', '50 to 100 ohm', '1');

CREATE TABLE "SelectionTable_Balun 1:4" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  FrequencyRange TEXT,
  KeyFigures TEXT,
  Notes TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_Balun 1:4" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'Frequency (MHz)', 'Key Figures', 'Notes', ''),
  ('|#|COLWIDTH|#|', '1.5', '1.5', '2', '2', ''),
  ('', 'DEMO-BAL-14', '900', 'IL 0.7 dB', '50 to 200 ohm', '1');

CREATE TABLE "SelectionTable_IF SAW" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  FrequencyRange TEXT,
  KeyFigures TEXT,
  Notes TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_IF SAW" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'Frequency (MHz)', 'Key Figures', 'Notes', ''),
  ('|#|COLWIDTH|#|', '1.5', '1.5', '2', '2', ''),
  ('', 'DEMO-SAW-01', '70 - 140', 'IL 8.5 dB', 'IF filter', '1');

CREATE TABLE "SelectionTable_RF SAW Tx" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  FrequencyRange TEXT,
  KeyFigures TEXT,
  Notes TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_RF SAW Tx" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'Frequency (MHz)', 'Key Figures', 'Notes', ''),
  ('|#|COLWIDTH|#|', '1.5', '1.5', '2', '2', ''),
  ('', 'DEMO-SAW-02', '900', 'IL 2.5 dB', 'Transmit band', '1');

CREATE TABLE "SelectionTable_RF SAW Rx" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  FrequencyRange TEXT,
  KeyFigures TEXT,
  Notes TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_RF SAW Rx" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'Frequency (MHz)', 'Key Figures', 'Notes', ''),
  ('|#|COLWIDTH|#|', '1.5', '1.5', '2', '2', ''),
  ('', 'DEMO-SAW-03', '900', 'IL 2.2 dB', 'Receive band', '1');
