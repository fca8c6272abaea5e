# Embedded named resources: filled in by the resource build step.
