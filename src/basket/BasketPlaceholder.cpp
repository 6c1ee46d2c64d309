// The basket library is filled by its pages and rules.
