/*
 * Checks the chart point collection. mbIsTxMode starts true, and Add stores a copy and returns a
 * reference to it. Item and Remove count from 1 and close the gap after a removal. Positions
 * outside 1 to Count throw a RuntimeError, and TearDown empties the collection.
 */
#include "core/chartpoints.h"

#include <gtest/gtest.h>

#include "form/runtimeerror.h"

namespace vantrel::core {
namespace {

TEST(ChartPoints, AddCopiesAndPositionsStartAtOne) {
    ChartData_Collection points;
    EXPECT_TRUE(points.mbIsTxMode);
    points.Clear();
    EXPECT_EQ(points.Count(), 0);
    ChartData p;
    p.msPartType = "Amp";
    p.mdPRMS_dBm = 10;
    ChartData& stored = points.Add(p);
    p.mdPRMS_dBm = 99;
    EXPECT_EQ(stored.mdPRMS_dBm, 10) << "the collection keeps its own copy";
    points.Add(p);
    EXPECT_EQ(points.Count(), 2);
    EXPECT_EQ(points.Item(1).msPartType, "Amp");
    EXPECT_EQ(points.Item(2).mdPRMS_dBm, 99);
    points.Remove(1);
    EXPECT_EQ(points.Item(1).mdPRMS_dBm, 99);
    // After the removal one item is left, so 2 is past the end.
    for (int bad : {0, 2, -1}) {
        try {
            points.Item(bad);
            ADD_FAILURE() << bad;
        } catch (const form::RuntimeError& e) {
            EXPECT_EQ(e.number(), form::errInvalidProcedureCall);
        }
    }
    EXPECT_THROW(points.Remove(5), form::RuntimeError);
    points.TearDown();
    EXPECT_EQ(points.Count(), 0);
}

}  // namespace
}  // namespace vantrel::core
