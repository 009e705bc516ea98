-- Device selection tables: one table "SelectionTable_" + type per family, written by data/samplegen.py from
-- the parts of sample.sql (change the script, not these rows). The first column FORMATDATA_FormatTag marks a
-- formatted table; the rows whose first cell is |#|COLHEADER|#| and |#|COLWIDTH|#| give the shown column
-- headers and relative widths; FORMATDATA_NrRowsToAllow, the last column, the text lines of each data row
-- (cells hold line breaks as char(10)). Every part listed here is a part of Devices.

CREATE TABLE "SelectionTable_ADC" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  Channels TEXT,
  Resolution TEXT,
  SampleRate TEXT,
  InputFrequency TEXT,
  SnrSfdr TEXT,
  FullScale TEXT,
  NF TEXT,
  Supply TEXT,
  Notes TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_ADC" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'Channels', 'Resolution' || char(10) || '(bits)', 'Sample Rate' || char(10) || '(MSPS)', 'Input Frequency' || char(10) || '(MHz)', 'SNR / SFDR', 'Full Scale /' || char(10) || 'Input Z', 'NF' || char(10) || '(dB)', 'Supply', 'Notes', ''),
  ('|#|COLWIDTH|#|', '1.4', '0.8', '0.9', '1', '1.2', '1.2', '1.2', '0.9', '0.9', '1.5', ''),
  ('', 'DEMO-ADC-01', '1', '12', '250', '100 - 250', 'SNR 69 dBFS' || char(10) || 'SFDR 80 dBc', '2.0 Vpp diff.' || char(10) || '200 ohm', '28.0 - 29.0', '1.8 V' || char(10) || '140 mA', 'General purpose', '2'),
  ('', 'DEMO-ADC-02', '2', '14', '125', '100', 'SNR 74 dBFS' || char(10) || 'SFDR 85 dBc', '2.0 Vpp diff.' || char(10) || '100 ohm', '29.0', '1.8 V' || char(10) || '260 mA', 'Dual channel', '2'),
  ('', 'DEMO-ADC-11', '1', '16', '125', '10 - 200', 'SNR 78 dBFS' || char(10) || 'SFDR 90 dBc', '2.0 Vpp diff.' || char(10) || '200 ohm', '21.5 - 23.5', '1.8 V' || char(10) || '310 mA', 'Low noise,' || char(10) || 'HF / VHF', '2'),
  ('', 'DEMO-ADC-12', '1', '14', '250', '30 - 350', 'SNR 72 dBFS' || char(10) || 'SFDR 86 dBc', '1.75 Vpp diff.' || char(10) || '100 ohm', '26.3 - 28.8', '1.8 V' || char(10) || '420 mA', 'IF sampling,' || char(10) || 'input buffer', '2'),
  ('', 'DEMO-ADC-13', '1', '12', '3000', '100 - 3000', 'SNR 57 dBFS' || char(10) || 'SFDR 70 dBc', '1.35 Vpp diff.' || char(10) || '100 ohm', '28.3 - 30.8', '1.2 V' || char(10) || '1500 mA', 'RF sampling,' || char(10) || 'four DDCs,' || char(10) || 'JESD outputs', '3'),
  ('', 'DEMO-ADC-14', '1', '12', '500', '50 - 450', 'SNR 65 dBFS' || char(10) || 'SFDR 80 dBc', '1.5 Vpp diff.' || char(10) || '200 ohm', '26.0 - 27.5', '1.8 V' || char(10) || '380 mA', 'Serial' || char(10) || 'outputs', '2'),
  ('', 'DEMO-ADC-21', '2', '14', '125', '10 - 200', 'SNR 74 dBFS' || char(10) || 'SFDR 88 dBc', '2.0 Vpp diff.' || char(10) || '200 ohm', '25.5 - 27.5', '1.8 V' || char(10) || '560 mA', 'Two channels,' || char(10) || 'matched', '2'),
  ('', 'DEMO-ADC-22', '2', '14', '500', '50 - 600', 'SNR 69 dBFS' || char(10) || 'SFDR 82 dBc', '1.7 Vpp diff.' || char(10) || '100 ohm', '26.1 - 28.1', '1.8 V' || char(10) || '900 mA', 'IQ receivers,' || char(10) || 'serial outputs', '2');

CREATE TABLE "SelectionTable_Amplifier" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  Kind TEXT,
  FrequencyRange TEXT,
  Gain TEXT,
  NF TEXT,
  OIP3 TEXT,
  OP1dB TEXT,
  Supply TEXT,
  Modes TEXT,
  Notes TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_Amplifier" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'Kind', 'Frequency' || char(10) || '(MHz)', 'Gain' || char(10) || '(dB)', 'NF' || char(10) || '(dB)', 'OIP3' || char(10) || '(dBm)', 'OP1dB' || char(10) || '(dBm)', 'Supply', 'Modes', 'Notes', ''),
  ('|#|COLWIDTH|#|', '1.3', '1.2', '1.1', '1', '0.9', '1', '1', '0.8', '0.7', '1.6', ''),
  ('', 'DEMO-LNA-01', 'LNA', '100 - 4000', '15.3 - 21.5', '0.8 - 1.4', '33.4 - 36.0', '19.6 - 21.2', '5 V' || char(10) || '60 mA', 'Tx / Rx', 'Broadband low-noise', '2'),
  ('', 'DEMO-PA-01', 'Power amplifier', '700 - 1800', '28.4 - 31.0', '5.5 - 6.0', '47.2 - 48.5', '35.9 - 36.8', '5 V' || char(10) || '450 mA', 'Tx', '700 - 1800 MHz,' || char(10) || 'transmit only', '2'),
  ('', 'DEMO-DRV-01', 'Driver', '800 - 2400', '15.8 - 18.4', '3.8 - 4.3', '39.0 - 41.0', '24.6 - 26.0', '5 V' || char(10) || '120 mA', 'Tx / Rx', 'Driver for' || char(10) || 'the PA stage', '2'),
  ('', 'DEMO-LNA-02', 'LNA', '700 - 1800', '15.9 - 18.2', '0.6 - 0.7', '30.1 - 31.0', '16.8 - 17.4', '3.3 V' || char(10) || '25 mA', 'Rx', 'Receive only,' || char(10) || 'low current', '2'),
  ('', 'DEMO-AMP-02', 'Gain block', '100 - 400', '10.5 - 12.0', '2.0 - 2.3', '30.0 - 32.0', '16.0 - 17.0', '5 V' || char(10) || '90 mA', 'Tx / Rx', 'HF / VHF' || char(10) || 'gain block', '2'),
  ('', 'DEMO-LNA-11', 'LNA', '700 - 2700', '16.5 - 21.0', '0.5 - 0.7', '34.0 - 36.0', '20.5 - 21.5', '5 V' || char(10) || '56 mA', 'Tx / Rx', 'Cellular base station' || char(10) || 'receivers, bypass mode', '2'),
  ('', 'DEMO-LNA-12', 'LNA', '1500 - 6000', '12.5 - 17.5', '0.8 - 1.3', '25.0 - 28.0', '14.0 - 16.0', '3.3 V' || char(10) || '15 mA', 'Rx', 'Low current,' || char(10) || 'shutdown pin', '2'),
  ('', 'DEMO-LNA-13', 'LNA', '50 - 1000', '20.0 - 23.0', '0.6 - 0.7', '38.0 - 40.0', '22.0 - 22.5', '5 V' || char(10) || '85 mA', 'Tx / Rx', 'High linearity,' || char(10) || 'VHF / UHF', '2'),
  ('', 'DEMO-LNA-14', 'LNA', '3300 - 4200', '18.0 - 19.5', '0.6 - 0.8', '32.0 - 33.0', '18.5 - 19.0', '5 V' || char(10) || '65 mA', 'Rx', '3.3 - 4.2 GHz' || char(10) || 'TDD receivers', '2'),
  ('', 'DEMO-LNA-15', 'LNA', '400 - 1200', '22.0 - 26.0', '0.3 - 0.4', '30.5 - 31.0', '17.0 - 17.5', '3 V' || char(10) || '40 mA', 'Rx', 'Lowest noise,' || char(10) || 'external input match', '2'),
  ('', 'DEMO-LNA-16', 'LNA', '6000 - 18000', '20.5 - 24.0', '1.6 - 2.2', '24.0 - 26.0', '14.0 - 15.5', '5 V' || char(10) || '70 mA', 'Tx / Rx', 'Wideband,' || char(10) || '6 - 18 GHz', '2'),
  ('', 'DEMO-GB-11', 'Gain block', '100 - 6000', '14.2 - 20.5', '3.2 - 4.4', '29.0 - 37.0', '15.0 - 18.8', '5 V' || char(10) || '65 mA', 'Tx / Rx', 'InGaP HBT,' || char(10) || 'internally matched', '2'),
  ('', 'DEMO-GB-12', 'Gain block', '50 - 4000', '13.1 - 15.2', '2.6 - 3.4', '36.0 - 41.5', '19.5 - 21.5', '5 V' || char(10) || '90 mA', 'Tx / Rx', 'High IP3,' || char(10) || 'flat gain', '2'),
  ('', 'DEMO-GB-13', 'Gain block', '20 - 3000', '11.0 - 12.5', '3.0 - 3.6', '27.0 - 30.0', '13.5 - 15.0', '3.3 V' || char(10) || '40 mA', 'Tx / Rx', '3.3 V supply,' || char(10) || 'SOT-89', '2'),
  ('', 'DEMO-GB-14', 'Gain block', '400 - 3800', '14.6 - 18.1', '2.9 - 3.6', '39.5 - 43.0', '22.0 - 23.0', '5 V' || char(10) || '110 mA', 'Tx / Rx', 'High linearity,' || char(10) || 'active bias', '2'),
  ('', 'DEMO-GB-15', 'Gain block', '500 - 10000', '12.0 - 13.5', '3.5 - 4.5', '27.0 - 30.0', '16.0 - 18.0', '5 V' || char(10) || '75 mA', 'Tx / Rx', 'Distributed,' || char(10) || 'DC - 10 GHz', '2'),
  ('', 'DEMO-GB-16', 'Gain block', '1800 - 2200', '14.5 - 15.5', '1.8 - 2.0', '24.5 - 25.0', '10.5 - 11.0', '3 V' || char(10) || '25 mA', 'Tx / Rx', 'Low current,' || char(10) || '1.8 - 2.2 GHz', '2'),
  ('', 'DEMO-IFA-11', 'IF amplifier', '10 - 500', '19.2 - 20.0', '3.6 - 3.9', '40.0 - 47.0', '19.0 - 20.0', '5 V' || char(10) || '100 mA', 'Tx / Rx', 'Differential,' || char(10) || '200 ohm in / out' || char(10) || 'Zin / Zout 200 / 200 ohm', '3'),
  ('', 'DEMO-IFA-12', 'IF amplifier', '70 - 1000', '14.7 - 15.6', '8.5 - 9.5', '38.0 - 47.0', '15.0 - 17.0', '5 V' || char(10) || '105 mA', 'Tx / Rx', 'Fully differential' || char(10) || 'ADC driver' || char(10) || 'Zin / Zout 100 / 100 ohm', '3'),
  ('', 'DEMO-IFA-13', 'IF amplifier', '100 - 800', '15.0 - 16.0', '5.3 - 5.8', '39.0 - 45.0', '18.0 - 19.0', '5 V' || char(10) || '120 mA', 'Tx / Rx', 'Single-ended in,' || char(10) || 'differential out' || char(10) || 'Zin / Zout 50 / 200 ohm', '3'),
  ('', 'DEMO-DRV-11', 'Driver', '700 - 2700', '14.2 - 17.5', '4.0 - 4.6', '42.0 - 45.0', '27.0 - 28.0', '5 V' || char(10) || '180 mA', 'Tx', 'PA pre-driver', '2'),
  ('', 'DEMO-DRV-12', 'Driver', '3300 - 4200', '24.0 - 26.0', '4.2 - 4.7', '39.5 - 41.0', '27.0 - 27.5', '5 V' || char(10) || '220 mA', 'Tx', 'Two stages,' || char(10) || '3.3 - 4.2 GHz', '2'),
  ('', 'DEMO-DRV-13', 'Driver', '400 - 1000', '18.5 - 20.2', '2.5 - 2.8', '42.0 - 44.0', '24.5 - 25.0', '5 V' || char(10) || '140 mA', 'Tx / Rx', 'Also usable as' || char(10) || 'high-level LNA', '2'),
  ('', 'DEMO-PA-11', 'Power amplifier', '1805 - 1880', '16.0 - 16.5', '6.5 - 6.8', '55.5 - 56.0', '44.8 - 45.0', '28 V' || char(10) || '180 mA', 'Tx', 'GaN on SiC,' || char(10) || '28 V drain, current' || char(10) || 'is the quiescent one', '3'),
  ('', 'DEMO-PA-12', 'Power amplifier', '2300 - 2700', '30.5 - 32.0', '5.5 - 6.0', '46.0 - 47.0', '34.2 - 35.0', '5 V' || char(10) || '600 mA', 'Tx', '2.3 - 2.7 GHz,' || char(10) || 'three stages', '2'),
  ('', 'DEMO-PA-13', 'Power amplifier', '3400 - 3800', '29.5 - 30.5', '5.8 - 6.0', '44.8 - 45.5', '33.0 - 33.5', '5 V' || char(10) || '450 mA', 'Tx', 'Small cell,' || char(10) || '3.4 - 3.8 GHz', '2'),
  ('', 'DEMO-PA-14', 'Power amplifier', '5150 - 5850', '31.5 - 33.0', '6.0 - 6.3', '40.5 - 41.0', '29.0 - 30.0', '5 V' || char(10) || '350 mA', 'Tx', '5 GHz WLAN,' || char(10) || 'power detector', '2');

CREATE TABLE "SelectionTable_DGA/DSA" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  Kind TEXT,
  FrequencyRange TEXT,
  GainRange TEXT,
  Control TEXT,
  NF TEXT,
  OIP3 TEXT,
  Supply TEXT,
  Notes TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_DGA/DSA" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'Kind', 'Frequency' || char(10) || '(MHz)', 'Gain Settings' || char(10) || '(dB)', 'Control', 'NF at Top' || char(10) || 'Setting (dB)', 'OIP3 at Top' || char(10) || 'Setting (dBm)', 'Supply', 'Notes', ''),
  ('|#|COLWIDTH|#|', '1.3', '0.7', '1.1', '1.2', '1.3', '1.1', '1.1', '0.9', '1.4', ''),
  ('', 'DEMO-DSA-01', 'DSA', '500 - 2000', '-8 to 0' || char(10) || '6 settings', '2 and 3 dB' || char(10) || 'steps, parallel', '1.5 - 2.0', '48.0 - 50.0', '3.3 V' || char(10) || '2 mA', 'Settings differ' || char(10) || 'by frequency', '2'),
  ('', 'DEMO-DSA-11', 'DSA', '100 - 6000', '-33 to -1.5' || char(10) || '7 settings', '6 bits, 0.5 dB' || char(10) || 'serial / parallel', '1.2 - 2.5', '55.5 - 56.8', '3.3 V' || char(10) || '0.2 mA', 'Glitch-safe' || char(10) || 'state changes', '2'),
  ('', 'DEMO-DSA-12', 'DSA', '50 - 4000', '-32.2 to -1.2' || char(10) || '6 settings', '5 bits, 1 dB' || char(10) || 'serial', '1.0 - 1.8', '53.2 - 54.0', '3.3 V' || char(10) || '0.1 mA', 'SPI, power-up' || char(10) || 'state pin', '2'),
  ('', 'DEMO-DSA-13', 'DSA', '1000 - 8000', '-33 to -3' || char(10) || '6 settings', '4 bits, 2 dB' || char(10) || 'parallel', '2.5 - 4.0', '44.0 - 45.5', '3.3 V' || char(10) || '0.1 mA', '1 - 8 GHz,' || char(10) || 'GaAs', '2'),
  ('', 'DEMO-DGA-11', 'DGA', '70 - 400', '-6 to 26' || char(10) || '6 settings', '-6 to +26 dB' || char(10) || '1 dB, SPI', '6.0 - 6.5', '42.0 - 45.0', '5 V' || char(10) || '120 mA', 'ADC driver,' || char(10) || 'differential', '2'),
  ('', 'DEMO-DGA-12', 'DGA', '700 - 3500', '-4 to 27' || char(10) || '5 settings', '-4 to +27 dB' || char(10) || '0.5 dB, SPI', '4.5 - 5.0', '35.0 - 38.0', '5 V' || char(10) || '90 mA', 'RF sampling' || char(10) || 'receivers', '2');

CREATE TABLE "SelectionTable_DualDAC" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  Resolution TEXT,
  UpdateRate TEXT,
  OutputFrequency TEXT,
  FullScale TEXT,
  Linearity TEXT,
  NSD TEXT,
  Interface TEXT,
  Supply TEXT,
  Notes TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_DualDAC" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'Resolution' || char(10) || '(bits)', 'Update Rate' || char(10) || '(MSPS)', 'Output Frequency' || char(10) || '(MHz)', 'Full Scale /' || char(10) || 'Load', 'Linearity', 'Noise Density' || char(10) || '(dBm/Hz)', 'Interface', 'Supply', 'Notes', ''),
  ('|#|COLWIDTH|#|', '1.3', '0.9', '1', '1.2', '1', '1.2', '1.2', '1', '0.9', '1.4', ''),
  ('', 'DEMO-DAC-02', '14', '125', '100', '20 mA' || char(10) || '50 ohm', 'SFDR 70 dBc' || char(10) || 'IMD -74 dBc', '-143', 'CMOS,' || char(10) || '14 bits', '1.8 V' || char(10) || '230 mA', 'General purpose', '2'),
  ('', 'DEMO-DAC-21', '16', '1230', '10 - 400', '20 mA' || char(10) || '50 ohm', 'SFDR 75 dBc' || char(10) || 'IMD -82 dBc', '-164 to -159', 'LVDS,' || char(10) || '16 bits', '1.8 V' || char(10) || '520 mA', 'Interpolation' || char(10) || 'x2 / x4 / x8', '2'),
  ('', 'DEMO-DAC-22', '14', '500', '10 - 200', '20 mA' || char(10) || '50 ohm', 'SFDR 78 dBc' || char(10) || 'IMD -84 dBc', '-160 to -157', 'CMOS,' || char(10) || 'interleaved', '1.8 V' || char(10) || '360 mA', 'Low power,' || char(10) || 'no interpolation', '2'),
  ('', 'DEMO-DAC-23', '16', '2800', '100 - 1400', '40 mA' || char(10) || '100 ohm', 'SFDR 70 dBc' || char(10) || 'IMD -78 dBc', '-166 to -160', 'Serial,' || char(10) || '8 lanes', '1.2 V' || char(10) || '1100 mA', 'NCO and' || char(10) || 'fine mixer', '2'),
  ('', 'DEMO-DAC-24', '12', '210', '5 - 80', '10 mA' || char(10) || '50 ohm', 'SFDR 72 dBc' || char(10) || 'IMD -75 dBc', '-152 to -150', 'CMOS,' || char(10) || '12 bits', '3.3 V' || char(10) || '240 mA', 'Low cost,' || char(10) || 'IF up to 80 MHz', '2'),
  ('', 'DEMO-DAC-25', '16', '2000', '50 - 800', '20 mA' || char(10) || '100 ohm', 'SFDR 74 dBc' || char(10) || 'IMD -80 dBc', '-163 to -158', 'Serial,' || char(10) || '4 lanes', '1.8 V' || char(10) || '700 mA', 'Quadrature' || char(10) || 'modulator gain' || char(10) || 'and phase trim', '3');

CREATE TABLE "SelectionTable_IQ_Demodulator" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  RfRange TEXT,
  Gain TEXT,
  NF TEXT,
  IIP3 TEXT,
  Baseband TEXT,
  LoDrive TEXT,
  Supply TEXT,
  Notes TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_IQ_Demodulator" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'RF / LO' || char(10) || '(MHz)', 'Conversion' || char(10) || 'Gain (dB)', 'NF' || char(10) || '(dB)', 'IIP3' || char(10) || '(dBm)', 'Baseband' || char(10) || 'Output', 'LO Drive', 'Supply', 'Notes', ''),
  ('|#|COLWIDTH|#|', '1.3', '1.2', '1', '0.9', '1', '1.3', '0.9', '0.9', '1.6', ''),
  ('', 'DEMO-IQD-01', '900 - 1800', '3.5 - 4.0', '12.0 - 12.5', '25.5 - 26.0', 'DC - 250 MHz' || char(10) || '200 ohm', '0 dBm', '5 V' || char(10) || '150 mA', 'General purpose', '2'),
  ('', 'DEMO-IQD-02', '1800', '3.0', '13.0', '25.0', 'DC - 250 MHz' || char(10) || '200 ohm', 'Internal', '3.3 V' || char(10) || '240 mA', 'Integrated PLL', '2'),
  ('', 'DEMO-IQD-11', '700 - 2700', '2.5 - 3.5', '12.5 - 13.5', '25.5 - 27.0', 'DC - 400 MHz' || char(10) || '200 ohm', '0 dBm', '5 V' || char(10) || '165 mA', 'DC offset' || char(10) || 'correction', '2'),
  ('', 'DEMO-IQD-12', '1500 - 6000', '0.5 - 2.5', '13.5 - 15.5', '25.5 - 26.5', 'DC - 800 MHz' || char(10) || '100 ohm', '0 dBm', '5 V' || char(10) || '200 mA', 'Wideband,' || char(10) || 'to 6 GHz', '2'),
  ('', 'DEMO-IQD-13', '400 - 1000', '13.0 - 14.0', '9.5 - 10.0', '20.0', 'DC - 100 MHz' || char(10) || '400 ohm', '-6 dBm', '3.3 V' || char(10) || '140 mA', 'Baseband' || char(10) || 'VGA, 400 ohm', '2'),
  ('', 'DEMO-IQD-14', '3000 - 8000', '-0.5 - 2.0', '14.0 - 16.0', '23.5 - 24.0', 'DC - 1000 MHz' || char(10) || '200 ohm', '+3 dBm', '5 V' || char(10) || '210 mA', 'Microwave,' || char(10) || 'image reject', '2'),
  ('', 'DEMO-IQD-21', '400 - 2700', '3.0 - 4.0', '12.0 - 13.0', '25.5 - 26.0', 'DC - 300 MHz' || char(10) || '200 ohm', 'Internal', '3.3 V' || char(10) || '280 mA', 'Frac-N PLL,' || char(10) || 'VCO 2.4 - 4.8 GHz', '2'),
  ('', 'DEMO-IQD-22', '1000 - 6000', '1.0 - 3.0', '13.0 - 15.0', '25.5 - 26.0', 'DC - 500 MHz' || char(10) || '200 ohm', 'Internal', '3.3 V' || char(10) || '320 mA', 'Frac-N PLL,' || char(10) || 'VCO 3.2 - 6.4 GHz', '2');

CREATE TABLE "SelectionTable_IQ Modulator" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  RfRange TEXT,
  Baseband TEXT,
  Gain TEXT,
  OIP3 TEXT,
  OP1dB TEXT,
  NoiseFloor TEXT,
  Suppression TEXT,
  Supply TEXT,
  Notes TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_IQ Modulator" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'RF' || char(10) || '(MHz)', 'Baseband' || char(10) || 'Input', 'Gain' || char(10) || '(dB)', 'OIP3' || char(10) || '(dBm)', 'OP1dB' || char(10) || '(dBm)', 'Noise Floor' || char(10) || '(dBm/Hz)', 'Carrier /' || char(10) || 'Sideband', 'Supply', 'Notes', ''),
  ('|#|COLWIDTH|#|', '1.3', '1.1', '1.1', '0.9', '0.9', '0.9', '1', '1.1', '0.9', '1.4', ''),
  ('', 'DEMO-IQM-01', '1800 - 2600', 'DC - 400 MHz' || char(10) || '100 ohm', '1.2 - 2.0', '23.0 - 24.0', '9.5 - 10.0', '-158', '-40 dBc' || char(10) || '-42 dBc', '5 V' || char(10) || '160 mA', 'General purpose', '2'),
  ('', 'DEMO-IQM-11', '450 - 3000', 'DC - 500 MHz' || char(10) || '100 ohm', '-1.5 - 1.0', '21.0 - 25.0', '8.5 - 10.5', '-159 to -158', '-45 dBc' || char(10) || '-48 dBc', '5 V' || char(10) || '175 mA', 'Baseband bias' || char(10) || '0.5 V', '2'),
  ('', 'DEMO-IQM-12', '1500 - 6000', 'DC - 800 MHz' || char(10) || '100 ohm', '-3.0 - 0.0', '20.0 - 24.0', '7.5 - 10.0', '-159 to -158', '-42 dBc' || char(10) || '-45 dBc', '5 V' || char(10) || '200 mA', 'Wideband,' || char(10) || 'to 6 GHz', '2'),
  ('', 'DEMO-IQM-13', '100 - 1000', 'DC - 200 MHz' || char(10) || '50 ohm', '-2.5 - -2.0', '19.0 - 20.0', '5.5 - 6.0', '-162', '-50 dBc' || char(10) || '-50 dBc', '3.3 V' || char(10) || '120 mA', 'Low power,' || char(10) || 'VHF / UHF', '2'),
  ('', 'DEMO-IQM-14', '3300 - 4200', 'DC - 600 MHz' || char(10) || '200 ohm', '1.2 - 2.0', '25.0 - 26.0', '10.5 - 11.0', '-157 to -156', '-44 dBc' || char(10) || '-46 dBc', '5 V' || char(10) || '190 mA', '3.3 - 4.2 GHz,' || char(10) || 'baseband 200 ohm', '2'),
  ('', 'DEMO-IQM-15', '5000 - 12000', 'DC - 1000 MHz' || char(10) || '100 ohm', '-6.0 - -3.0', '20.0 - 23.0', '8.0 - 10.0', '-161 to -160', '-38 dBc' || char(10) || '-40 dBc', '5 V' || char(10) || '230 mA', 'Microwave,' || char(10) || 'external LO x2', '2');

CREATE TABLE "SelectionTable_IQ Modulator with Integrated PLL" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  RfRange TEXT,
  Baseband TEXT,
  Gain TEXT,
  OIP3 TEXT,
  OP1dB TEXT,
  NoiseFloor TEXT,
  Synthesizer TEXT,
  PhaseNoise TEXT,
  Supply TEXT,
  Notes TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_IQ Modulator with Integrated PLL" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'RF' || char(10) || '(MHz)', 'Baseband' || char(10) || 'Input', 'Gain' || char(10) || '(dB)', 'OIP3' || char(10) || '(dBm)', 'OP1dB' || char(10) || '(dBm)', 'Noise Floor' || char(10) || '(dBm/Hz)', 'Synthesizer', 'Phase Noise', 'Supply', 'Notes', ''),
  ('|#|COLWIDTH|#|', '1.3', '1', '1', '0.8', '0.8', '0.8', '1', '1.3', '1.1', '0.8', '1.2', ''),
  ('', 'DEMO-IQM-02', '1800', 'DC - 250 MHz' || char(10) || '100 ohm', '1.5', '22.0', '9.0', '-158', 'Integer-N,' || char(10) || 'VCO 3.4 - 3.8 GHz', '-105 dBc/Hz' || char(10) || 'at 100 kHz', '3.3 V' || char(10) || '250 mA', '1800 MHz' || char(10) || 'only', '2'),
  ('', 'DEMO-IQM-21', '300 - 4000', 'DC - 300 MHz' || char(10) || '100 ohm', '-1.0 - 1.0', '20.5 - 23.0', '8.0 - 9.5', '-158', 'Frac-N,' || char(10) || 'VCO 2.4 - 4.8 GHz', '-110 dBc/Hz' || char(10) || 'at 100 kHz', '3.3 V' || char(10) || '280 mA', 'Single supply', '2'),
  ('', 'DEMO-IQM-22', '700 - 6000', 'DC - 600 MHz' || char(10) || '100 ohm', '-2.5 - 0.5', '20.0 - 24.0', '7.0 - 10.0', '-158', 'Frac-N,' || char(10) || 'VCO 3.2 - 6.4 GHz', '-104 dBc/Hz' || char(10) || 'at 100 kHz', '3.3 V' || char(10) || '310 mA', 'Output power' || char(10) || 'detector', '2'),
  ('', 'DEMO-IQM-23', '2300 - 2700', 'DC - 250 MHz' || char(10) || '100 ohm', '1.5 - 2.0', '24.0 - 25.0', '10.5 - 11.0', '-158', 'Integer-N,' || char(10) || 'VCO 4.6 - 5.4 GHz', '-112 dBc/Hz' || char(10) || 'at 100 kHz', '3.3 V' || char(10) || '250 mA', '2.3 - 2.7 GHz,' || char(10) || 'LO / 2', '2'),
  ('', 'DEMO-IQM-24', '400 - 4400', 'DC - 400 MHz' || char(10) || '200 ohm', '-3.0 - -1.0', '19.5 - 22.0', '6.5 - 8.0', '-160 to -159', 'Frac-N,' || char(10) || 'VCO 3.0 - 6.0 GHz', '-106 dBc/Hz' || char(10) || 'at 100 kHz', '3.3 V' || char(10) || '330 mA', 'Two outputs,' || char(10) || 'switchable', '2'),
  ('', 'DEMO-IQM-25', '136 - 1600', 'DC - 150 MHz' || char(10) || '100 ohm', '2.0 - 3.0', '25.0 - 26.0', '11.5 - 12.0', '-158', 'Frac-N,' || char(10) || 'VCO 1.6 - 3.2 GHz', '-115 dBc/Hz' || char(10) || 'at 100 kHz', '5 V' || char(10) || '300 mA', 'Low noise floor,' || char(10) || 'sub-GHz bands', '2');

CREATE TABLE "SelectionTable_Mixer" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  Kind TEXT,
  RfRange TEXT,
  LoIf TEXT,
  Gain TEXT,
  NF TEXT,
  IIP3 TEXT,
  LoDrive TEXT,
  Supply TEXT,
  Sides TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_Mixer" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'Kind', 'RF' || char(10) || '(MHz)', 'LO / IF' || char(10) || '(MHz)', 'Conversion' || char(10) || 'Gain (dB)', 'NF' || char(10) || '(dB)', 'IIP3' || char(10) || '(dBm)', 'LO Drive', 'Supply', 'Sides', ''),
  ('|#|COLWIDTH|#|', '1.3', '1.4', '1', '1.3', '1.2', '1.1', '1.1', '0.8', '0.8', '0.8', ''),
  ('', 'DEMO-MIX-01', 'Passive FET,' || char(10) || 'LO amplifier', '900 - 1800', 'LO 700 - 2000' || char(10) || 'IF DC - 300', 'Rx -6.8 - -6.0' || char(10) || 'Tx -7.0 - -6.5', 'Rx 6.5 - 7.0' || char(10) || 'Tx 7.0 - 7.5', 'Rx 29.8 - 30.0' || char(10) || 'Tx 26.0 - 26.5', '0 dBm', '5 V' || char(10) || '70 mA', 'Tx and Rx', '2'),
  ('', 'DEMO-MXP-01', 'Upconverter,' || char(10) || 'integrated PLL', '1800', 'LO 1600 - 2000' || char(10) || 'IF 70 - 200', '-7.0', '9.0', '29.0', 'Internal', '3.3 V' || char(10) || '180 mA', 'Tx', '2'),
  ('', 'DEMO-MIX-11', 'Passive,' || char(10) || 'double balanced', '1700 - 3000', 'LO 1500 - 3200' || char(10) || 'IF DC - 500', 'Rx -7.6 - -6.8' || char(10) || 'Tx -7.9 - -7.0', 'Rx 7.1 - 7.9' || char(10) || 'Tx 7.3 - 8.2', 'Rx 19.0 - 20.0' || char(10) || 'Tx 18.0 - 19.0', '+13 dBm', 'Passive', 'Tx and Rx', '2'),
  ('', 'DEMO-MIX-12', 'Active,' || char(10) || 'LO amplifier', '700 - 2700', 'LO 500 - 3000' || char(10) || 'IF 30 - 450', 'Rx 0.5 - 1.5' || char(10) || 'Tx -0.5 - 0.5', 'Rx 10.5 - 12.0' || char(10) || 'Tx 12.0 - 13.0', 'Rx 25.0 - 26.0' || char(10) || 'Tx 23.0 - 24.0', '0 dBm', '5 V' || char(10) || '130 mA', 'Tx and Rx', '2'),
  ('', 'DEMO-MIX-13', 'Passive FET,' || char(10) || 'LO buffer', '1400 - 4000', 'LO 1200 - 4200' || char(10) || 'IF 5 - 600', 'Rx -8.5 - -7.5' || char(10) || 'Tx -8.8 - -7.8', 'Rx 8.0 - 9.0' || char(10) || 'Tx 8.3 - 9.3', 'Rx 31.0 - 34.0' || char(10) || 'Tx 30.0 - 33.0', '0 dBm', '3.3 V' || char(10) || '140 mA', 'Tx and Rx', '2'),
  ('', 'DEMO-MIX-14', 'Passive,' || char(10) || 'double balanced', '400 - 1000', 'LO 300 - 1200' || char(10) || 'IF DC - 300', 'Rx -6.6 - -6.0' || char(10) || 'Tx -6.8 - -6.2', 'Rx 6.3 - 6.9' || char(10) || 'Tx 6.5 - 7.1', 'Rx 14.0 - 15.0' || char(10) || 'Tx 13.5 - 14.5', '+7 dBm', 'Passive', 'Tx and Rx', '2'),
  ('', 'DEMO-MIX-15', 'Passive,' || char(10) || 'triple balanced', '4000 - 8500', 'LO 3500 - 9000' || char(10) || 'IF DC - 2000', 'Rx -9.5 - -8.0' || char(10) || 'Tx -9.8 - -8.3', 'Rx 8.5 - 10.0' || char(10) || 'Tx 8.8 - 10.3', 'Rx 17.0 - 18.0' || char(10) || 'Tx 16.5 - 17.5', '+15 dBm', 'Passive', 'Tx and Rx', '2'),
  ('', 'DEMO-MIX-16', 'Active,' || char(10) || 'IF amplifier', '2300 - 2700', 'LO 2000 - 2900' || char(10) || 'IF 100 - 300', '7.5 - 8.5', '9.5 - 10.2', '21.0 - 22.0', '-3 dBm', '5 V' || char(10) || '200 mA', 'Rx', '2'),
  ('', 'DEMO-MXP-02', 'Downconverter,' || char(10) || 'integrated PLL', '1800', 'LO 1600 - 2000' || char(10) || 'IF 70 - 200', '-7.5', '9.5', '28.5', 'Internal', '3.3 V' || char(10) || '170 mA', 'Rx', '2'),
  ('', 'DEMO-MXP-11', 'Upconverter,' || char(10) || 'frac-N PLL + VCO', '700 - 3000', 'LO 600 - 3300' || char(10) || 'IF 50 - 400', '-1.0 - 0.5', '14.0 - 15.0', '23.5', 'Internal', '3.3 V' || char(10) || '230 mA', 'Tx', '2'),
  ('', 'DEMO-MXP-12', 'Downconverter,' || char(10) || 'frac-N PLL + VCO', '700 - 3800', 'LO 600 - 4000' || char(10) || 'IF 30 - 500', '7.0 - 8.5', '10.5 - 12.0', '26.0 - 27.5', 'Internal', '3.3 V' || char(10) || '260 mA', 'Rx', '2'),
  ('', 'DEMO-MXP-13', 'Downconverter,' || char(10) || 'integer-N PLL', '100 - 6000', 'LO 100 - 6500' || char(10) || 'IF 20 - 250', '-2.5 - -1.0', '13.0 - 15.0', '27.5 - 29.0', 'Internal', '5 V' || char(10) || '300 mA', 'Rx', '2');

CREATE TABLE "SelectionTable_VGA" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  Kind TEXT,
  FrequencyRange TEXT,
  GainRange TEXT,
  Control TEXT,
  NF TEXT,
  OIP3 TEXT,
  Supply TEXT,
  Notes TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_VGA" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'Kind', 'Frequency' || char(10) || '(MHz)', 'Gain Settings' || char(10) || '(dB)', 'Control', 'NF at Top' || char(10) || 'Setting (dB)', 'OIP3 at Top' || char(10) || 'Setting (dBm)', 'Supply', 'Notes', ''),
  ('|#|COLWIDTH|#|', '1.3', '0.7', '1.1', '1.2', '1.3', '1.1', '1.1', '0.9', '1.4', ''),
  ('', 'DEMO-VGA-01', 'VGA', '100 - 1000', '-12 to 8' || char(10) || '7 settings', 'Analog,' || char(10) || '0 - 3 V', '4.0', '34.0', '5 V' || char(10) || '100 mA', 'Settings differ' || char(10) || 'by frequency', '2'),
  ('', 'DEMO-VGA-11', 'VGA', '100 - 1000', '-5 to 25' || char(10) || '7 settings', 'Analog,' || char(10) || '0 - 2.5 V', '4.5 - 5.0', '34.0 - 37.0', '5 V' || char(10) || '110 mA', 'Linear-in-dB' || char(10) || 'control', '2'),
  ('', 'DEMO-VGA-12', 'VGA', '700 - 3800', '-15 to 20' || char(10) || '5 settings', 'Analog,' || char(10) || '0.2 - 3 V', '5.0 - 5.5', '33.0 - 36.0', '5 V' || char(10) || '150 mA', 'Tx and Rx' || char(10) || 'levelling loops', '2'),
  ('', 'DEMO-VGA-13', 'VGA', '70 - 400', '-10 to 30' || char(10) || '6 settings', 'Analog,' || char(10) || '0 - 1 V', '7.0 - 7.5', '37.0 - 40.0', '5 V' || char(10) || '95 mA', 'IF AGC,' || char(10) || 'differential', '2'),
  ('', 'DEMO-VVA-11', 'VVA', '500 - 6000', '-40 to -2.5' || char(10) || '7 settings', 'Analog,' || char(10) || '0 - 5 V', '2.3 - 3.3', '38.7 - 39.7', '5 V' || char(10) || '0.5 mA', 'Absorptive,' || char(10) || '0.5 - 6 GHz', '2'),
  ('', 'DEMO-VVA-12', 'VVA', '1700 - 2700', '-36 to -1.8' || char(10) || '6 settings', 'Analog,' || char(10) || '0 - 3.3 V', '1.7 - 2.1', '45.9 - 46.3', '5 V' || char(10) || '0.3 mA', 'High linearity,' || char(10) || '1.7 - 2.7 GHz', '2');

CREATE TABLE "SelectionTable_Balun 1:1" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  Impedance TEXT,
  FrequencyRange TEXT,
  InsertionLoss TEXT,
  Unbalance TEXT,
  ReturnLoss TEXT,
  Construction TEXT,
  Notes TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_Balun 1:1" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'Impedance' || char(10) || '(ohm)', 'Frequency' || char(10) || '(MHz)', 'Insertion Loss' || char(10) || '(dB)', 'Amplitude /' || char(10) || 'Phase Unbalance', 'Return Loss', 'Construction', 'Notes', ''),
  ('|#|COLWIDTH|#|', '1.4', '1', '1.1', '1.1', '1.3', '1', '1.3', '1.5', ''),
  ('', 'DEMO-BAL-11', '50 / 50', '900', '0.5', '0.5 dB' || char(10) || '5 deg', '14 dB', 'Wire-wound' || char(10) || 'transformer', 'General purpose', '2'),
  ('', 'DEMO-BAL-11-02', '50 / 50', '5 - 1000', '0.6 - 1.3', '0.3 dB' || char(10) || '3 deg', '15 dB', 'Wire-wound' || char(10) || 'transformer', 'Centre tap for' || char(10) || 'DC feed', '2'),
  ('', 'DEMO-BAL-11-03', '50 / 50', '30 - 3000', '0.5 - 1.4', '0.5 dB' || char(10) || '4 deg', '14 dB', 'Transmission' || char(10) || 'line', 'Mixer LO and' || char(10) || 'RF ports', '2'),
  ('', 'DEMO-BAL-11-04', '50 / 50', '400 - 2700', '0.6 - 0.9', '0.6 dB' || char(10) || '5 deg', '12 dB', 'Multilayer' || char(10) || 'ceramic', '0805 size', '2'),
  ('', 'DEMO-BAL-11-05', '50 / 50', '2000 - 6000', '0.8 - 1.2', '0.8 dB' || char(10) || '6 deg', '12 dB', 'Multilayer' || char(10) || 'ceramic', '0603 size', '2'),
  ('', 'DEMO-BAL-11-06', '50 / 50', '4500 - 12000', '1.0 - 1.6', '0.8 dB' || char(10) || '8 deg', '10 dB', 'Thin film', 'Wideband,' || char(10) || 'microwave', '2');

CREATE TABLE "SelectionTable_Balun 1:2" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  Impedance TEXT,
  FrequencyRange TEXT,
  InsertionLoss TEXT,
  Unbalance TEXT,
  ReturnLoss TEXT,
  Construction TEXT,
  Notes TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_Balun 1:2" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'Impedance' || char(10) || '(ohm)', 'Frequency' || char(10) || '(MHz)', 'Insertion Loss' || char(10) || '(dB)', 'Amplitude /' || char(10) || 'Phase Unbalance', 'Return Loss', 'Construction', 'Notes', ''),
  ('|#|COLWIDTH|#|', '1.4', '1', '1.1', '1.1', '1.3', '1', '1.3', '1.5', ''),
  ('', 'DEMO-BAL-12', '50 / 100', '900', '0.6', '0.5 dB' || char(10) || '5 deg', '14 dB', 'Wire-wound' || char(10) || 'transformer', 'General purpose', '2'),
  ('', 'DEMO-BAL-12-02', '50 / 100', '10 - 1500', '0.8 - 1.6', '0.4 dB' || char(10) || '3 deg', '14 dB', 'Wire-wound' || char(10) || 'transformer', 'DAC output' || char(10) || 'combining', '2'),
  ('', 'DEMO-BAL-12-03', '50 / 100', '400 - 3000', '0.7 - 1.2', '0.6 dB' || char(10) || '5 deg', '13 dB', 'Transmission' || char(10) || 'line', 'Differential' || char(10) || 'amplifier input', '2'),
  ('', 'DEMO-BAL-12-04', '50 / 100', '1700 - 2700', '0.7 - 0.9', '0.7 dB' || char(10) || '6 deg', '12 dB', 'Multilayer' || char(10) || 'ceramic', '0805 size', '2'),
  ('', 'DEMO-BAL-12-05', '50 / 100', '3000 - 6000', '0.9 - 1.3', '0.8 dB' || char(10) || '7 deg', '11 dB', 'Multilayer' || char(10) || 'ceramic', '0603 size', '2'),
  ('', 'DEMO-BAL-12-06', '50 / 100', '100 - 2500', '0.7 - 1.3', '0.5 dB' || char(10) || '4 deg', '14 dB', 'Wire-wound' || char(10) || 'transformer', 'Low profile', '2');

CREATE TABLE "SelectionTable_Balun 1:4" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  Impedance TEXT,
  FrequencyRange TEXT,
  InsertionLoss TEXT,
  Unbalance TEXT,
  ReturnLoss TEXT,
  Construction TEXT,
  Notes TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_Balun 1:4" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'Impedance' || char(10) || '(ohm)', 'Frequency' || char(10) || '(MHz)', 'Insertion Loss' || char(10) || '(dB)', 'Amplitude /' || char(10) || 'Phase Unbalance', 'Return Loss', 'Construction', 'Notes', ''),
  ('|#|COLWIDTH|#|', '1.4', '1', '1.1', '1.1', '1.3', '1', '1.3', '1.5', ''),
  ('', 'DEMO-BAL-14', '50 / 200', '900', '0.7', '0.5 dB' || char(10) || '5 deg', '14 dB', 'Wire-wound' || char(10) || 'transformer', 'General purpose', '2'),
  ('', 'DEMO-BAL-14-02', '50 / 200', '1 - 500', '0.8 - 1.5', '0.3 dB' || char(10) || '2 deg', '16 dB', 'Wire-wound' || char(10) || 'transformer', 'ADC input,' || char(10) || 'HF / VHF', '2'),
  ('', 'DEMO-BAL-14-03', '50 / 200', '10 - 2000', '0.9 - 1.9', '0.6 dB' || char(10) || '5 deg', '13 dB', 'Transmission' || char(10) || 'line', 'ADC input,' || char(10) || 'wideband', '2'),
  ('', 'DEMO-BAL-14-04', '50 / 200', '50 - 3000', '0.8 - 2.0', '0.8 dB' || char(10) || '7 deg', '12 dB', 'Transmission' || char(10) || 'line', 'IF sampling' || char(10) || 'front ends', '2'),
  ('', 'DEMO-BAL-14-05', '50 / 200', '700 - 2200', '0.8 - 1.2', '0.8 dB' || char(10) || '7 deg', '11 dB', 'Multilayer' || char(10) || 'ceramic', '0805 size', '2'),
  ('', 'DEMO-BAL-14-06', '50 / 200', '3000 - 5000', '1.2 - 1.6', '1.0 dB' || char(10) || '8 deg', '10 dB', 'Multilayer' || char(10) || 'ceramic', '0603 size', '2');

CREATE TABLE "SelectionTable_IF SAW" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  Centre TEXT,
  Bandwidth TEXT,
  InsertionLoss TEXT,
  Rejection TEXT,
  Impedance TEXT,
  Package TEXT,
  Application TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_IF SAW" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'Centre' || char(10) || '(MHz)', '3 dB' || char(10) || 'Bandwidth', 'Insertion Loss' || char(10) || '(dB)', 'Stopband' || char(10) || 'Rejection', 'Zin / Zout' || char(10) || '(ohm)', 'Package', 'Application', ''),
  ('|#|COLWIDTH|#|', '1.4', '0.9', '1', '1.3', '1', '1', '1.2', '1.6', ''),
  ('', 'DEMO-SAW-01', '70 / 140', '2 MHz', '8.5 at 70 MHz' || char(10) || '9.5 at 140 MHz', '35 dB', '50 / 50', '13.3 x 6.5 mm', 'Two stored IFs', '2'),
  ('', 'DEMO-SAW-11', '70', '5 MHz', '23.0 at centre' || char(10) || '24.6 at edges', '45 dB', '50 / 50', '13.3 x 6.5 mm', 'Narrowband' || char(10) || 'IF, 70 MHz', '2'),
  ('', 'DEMO-SAW-12', '140', '20 MHz', '16.8 at centre' || char(10) || '18.1 at edges', '50 dB', '200 / 200', '9.1 x 7.1 mm', 'Base station' || char(10) || 'IF, balanced', '2'),
  ('', 'DEMO-SAW-13', '184.32', '30 MHz', '9.8 at centre' || char(10) || '10.6 at edges', '40 dB', '200 / 200', '7.0 x 5.0 mm', 'Wideband IF' || char(10) || 'before the ADC', '2'),
  ('', 'DEMO-SAW-14', '240', '40 MHz', '11.6 at centre' || char(10) || '12.8 at edges', '42 dB', '50 / 200', '7.0 x 5.0 mm', 'Single-ended in,' || char(10) || 'balanced out', '2'),
  ('', 'DEMO-SAW-15', '374', '60 MHz', '8.7 at centre' || char(10) || '9.7 at edges', '38 dB', '50 / 50', '5.0 x 5.0 mm', 'Wideband IF,' || char(10) || 'multi-carrier', '2');

CREATE TABLE "SelectionTable_RF SAW Tx" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  Band TEXT,
  Passband TEXT,
  InsertionLoss TEXT,
  Rejection TEXT,
  Power TEXT,
  Impedance TEXT,
  Package TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_RF SAW Tx" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'Band', 'Passband' || char(10) || '(MHz)', 'Insertion Loss' || char(10) || '(dB)', 'Rejection', 'Power' || char(10) || 'Handling', 'Zin / Zout' || char(10) || '(ohm)', 'Package', ''),
  ('|#|COLWIDTH|#|', '1.4', '1.1', '1.2', '1.2', '1.3', '1', '1', '1.2', ''),
  ('', 'DEMO-SAW-02', '900 MHz Tx', '900', '2.5', '25 dB', '+30 dBm', '50 / 50', '3.0 x 3.0 mm', '2'),
  ('', 'DEMO-SAW-21', 'Band 1 Tx', '1920 - 1980', '1.8 typ.' || char(10) || '2.4 max.', 'Rx band' || char(10) || '45 dB', '+31 dBm', '50 / 50', '1.4 x 1.1 mm', '2'),
  ('', 'DEMO-SAW-22', 'Band 3 Tx', '1710 - 1785', '2.0 typ.' || char(10) || '2.6 max.', 'Rx band' || char(10) || '42 dB', '+31 dBm', '50 / 50', '1.4 x 1.1 mm', '2'),
  ('', 'DEMO-SAW-23', 'Band 8 Tx', '880 - 915', '1.7 typ.' || char(10) || '2.3 max.', 'Rx band' || char(10) || '48 dB', '+33 dBm', '50 / 50', '1.4 x 1.1 mm', '2'),
  ('', 'DEMO-SAW-24', 'Band 7 Tx', '2500 - 2570', '2.2 typ.' || char(10) || '2.9 max.', 'Rx band' || char(10) || '40 dB', '+30 dBm', '50 / 50', '1.4 x 1.1 mm', '2'),
  ('', 'DEMO-SAW-25', 'Band 20 Tx', '832 - 862', '1.6 typ.' || char(10) || '2.2 max.', 'Rx band' || char(10) || '46 dB', '+33 dBm', '50 / 50', '1.4 x 1.1 mm', '2');

CREATE TABLE "SelectionTable_RF SAW Rx" (
  FORMATDATA_FormatTag TEXT,
  PartNumber TEXT,
  Band TEXT,
  Passband TEXT,
  InsertionLoss TEXT,
  Rejection TEXT,
  Power TEXT,
  Impedance TEXT,
  Package TEXT,
  FORMATDATA_NrRowsToAllow TEXT
);
INSERT INTO "SelectionTable_RF SAW Rx" VALUES
  ('|#|COLHEADER|#|', 'Part Number', 'Band', 'Passband' || char(10) || '(MHz)', 'Insertion Loss' || char(10) || '(dB)', 'Rejection', 'Max. Input' || char(10) || 'Level', 'Zin / Zout' || char(10) || '(ohm)', 'Package', ''),
  ('|#|COLWIDTH|#|', '1.4', '1.1', '1.2', '1.2', '1.3', '1', '1', '1.2', ''),
  ('', 'DEMO-SAW-03', '900 MHz Rx', '900', '2.2', '30 dB', '+15 dBm', '50 / 50', '3.0 x 3.0 mm', '2'),
  ('', 'DEMO-SAW-31', 'Band 1 Rx', '2110 - 2170', '1.7 typ.' || char(10) || '2.3 max.', 'Tx band' || char(10) || '50 dB', '+15 dBm', '50 / 50', '1.1 x 0.9 mm', '2'),
  ('', 'DEMO-SAW-32', 'Band 3 Rx', '1805 - 1880', '1.9 typ.' || char(10) || '2.5 max.', 'Tx band' || char(10) || '47 dB', '+15 dBm', '50 / 50', '1.1 x 0.9 mm', '2'),
  ('', 'DEMO-SAW-33', 'Band 8 Rx', '925 - 960', '1.8 typ.' || char(10) || '2.4 max.', 'Tx band' || char(10) || '45 dB', '+15 dBm', '50 / 50', '1.1 x 0.9 mm', '2'),
  ('', 'DEMO-SAW-34', 'GNSS L1', '1559 - 1606', '1.3 typ.' || char(10) || '1.8 max.', 'Cellular' || char(10) || '40 dB', '+10 dBm', '50 / 50', '1.1 x 0.9 mm', '2'),
  ('', 'DEMO-SAW-35', 'Band 20 Rx', '791 - 821', '1.8 typ.' || char(10) || '2.3 max.', 'Tx band' || char(10) || '48 dB', '+15 dBm', '50 / 50', '1.1 x 0.9 mm', '2');
