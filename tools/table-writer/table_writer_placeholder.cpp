// Replaced by the table writer.
