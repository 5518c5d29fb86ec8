/** Stream kinds after which the study page reads itself again. */
export const StudyEvents = ['STUDY'] as const;
