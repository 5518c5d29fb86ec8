/** The first-run step's own words. */
export const OnboardingTexts = {
  kicker: '[ Despertar · 1 de 1 ]',
  heading: 'Você foi escolhido comvocê.',
  lead: 'O que você quer aprender? tevra cria sua primeira trilha e gera a lição do dia no seu nível.',
  placeholder: 'Ex: matemática do ENEM, inglês, React…',
  skip: 'Pular',
  create: 'Criar minha trilha',
  failed: 'Falha ao criar a trilha.',
  suggestionsLabel: 'Sugestões de tema',
} as const;

/** Topics offered as chips, in this order. */
export const SUGGESTED_TOPICS = ['Matemática do ENEM', 'Inglês técnico', 'React', 'Estatística'] as const;
