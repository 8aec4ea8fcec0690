// A program on a pseudo-terminal, for the tests: what it shows, what is typed at it, how
// it ends; and nothing of it left running once its test ends, however the test ends.
//
// Every command a test starts runs in a session of its own, and every process it starts
// stays in that session (a shell's jobs, the program that the launcher forks). The session
// is ended, each of its processes killed, when the object that started it goes: so an
// assertion that returns early ends it too. When the test process itself is ended by a
// signal (ctest's timeout sends SIGTERM, then SIGKILL), no destructor runs: a guard, a
// process of the test's own started with the first session, ends them then. The guard
// reads the sessions to end from a pipe that only the test process writes, and the end of
// that pipe tells it that the test process has gone, however it went.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// How the program is started on the terminal.
struct arranque {
    std::vector<std::string> comando{};
    // The name the command is given (its argv[0]), when not its path.
    std::string nome{};
    // The answers come through a pipe instead of the terminal.
    bool por_tubo = false;
    // Whether the terminal echoes what is typed.
    bool eco = true;
    // LC_ALL for the program; empty leaves the environment as it is.
    std::string local{};
    // A file for standard error; empty leaves it on the terminal.
    std::string avisos{};
    // The terminal left non-blocking, as a program that shares it may leave it; the pipe
    // of the answers too, when they come through one.
    bool sem_bloqueio = false;
    // Run in the child just before the command starts, to give it what the test needs
    // (other descriptors, limits, a user, ignored signals, a mount); when it returns false
    // the child ends with status `sem_preparacao` and the command never starts.
    std::function<bool()> prepara{};
    // The command runs as a shell runs a job: in a process group of its own that holds the
    // terminal, under a session leader that waits for it and then ends as it ended. A
    // signal sent to the command's process then reaches it alone, and the command's end
    // hangs nothing up; `processo()` is then the leader, `tarefa()` the command.
    bool como_tarefa = false;
};

// The status of a child whose `prepara` failed: one that neither the launcher nor the
// program gives, so that a set-up that failed is never taken for an answer of theirs.
inline constexpr int sem_preparacao = 119;

// The processes of the session `sessao` still running (zombies left out), from /proc.
inline std::vector<pid_t> processos_da_sessao(pid_t sessao)
{
    std::vector<pid_t> processos;
    DIR* proc = opendir("/proc");
    if (proc == nullptr)
        return processos;
    while (dirent* e = readdir(proc)) {
        char* fim = nullptr;
        long pid = std::strtol(e->d_name, &fim, 10);
        if (pid <= 0 || *fim != '\0')
            continue;
        char caminho[64];
        std::snprintf(caminho, sizeof caminho, "/proc/%ld/stat", pid);
        int fd = open(caminho, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        char estado[512];
        ssize_t lidos = read(fd, estado, sizeof estado - 1);
        close(fd);
        if (lidos <= 0)
            continue;
        estado[lidos] = '\0';
        // After the name, which ends at the last ')': the state, the parent, the process
        // group, the session.
        const char* nome = std::strrchr(estado, ')');
        char letra = 0;
        long s = 0;
        if (nome != nullptr && std::sscanf(nome + 1, " %c %*d %*d %ld", &letra, &s) == 2 &&
            s == sessao && letra != 'Z')
            processos.push_back(static_cast<pid_t>(pid));
    }
    closedir(proc);
    return processos;
}

// Kills every process of the session `sessao`, also those it starts meanwhile, and waits
// until none runs; reaps those that are the caller's children. A session's number is not
// taken up by another while any of its processes lives, so nothing else is killed.
inline void termina_sessao(pid_t sessao)
{
    if (sessao <= 1)
        return;
    for (int vez = 0; vez < 10000; ++vez) {
        std::vector<pid_t> vivos = processos_da_sessao(sessao);
        if (vivos.empty())
            return;
        for (pid_t p : vivos) {
            kill(p, SIGKILL);
            waitpid(p, nullptr, WNOHANG);
        }
        usleep(1000);
    }
}

// What the test process tells its guard: a session to end if the test ends first, or one
// already ended.
struct aviso_a_guarda {
    bool guarda;
    pid_t sessao;
};

// The pipe's end that the test process writes to its guard; -1 before the first session.
inline int escrita_da_guarda = -1;
// The guard's process.
inline pid_t processo_da_guarda = -1;

// The guard: every signal but SIGKILL ignored, and in a session of its own, so that what
// ends the test process's group leaves it; it keeps the sessions it is told of, and when
// the pipe ends, it ends those still there.
[[noreturn]] inline void vigia(int leitura)
{
    setsid();
    for (int sinal = 1; sinal < NSIG; ++sinal)
        std::signal(sinal, SIG_IGN);
    // Nothing else of the test's held open: a terminal's master that the test closes must
    // hang up its terminal.
    dup2(leitura, STDIN_FILENO);
    close_range(STDOUT_FILENO, ~0u, 0);
    std::vector<pid_t> sessoes;
    aviso_a_guarda aviso{};
    for (;;) {
        ssize_t n = read(STDIN_FILENO, &aviso, sizeof aviso);
        if (n < 0 && errno == EINTR)
            continue;
        if (n != sizeof aviso)
            break;
        if (aviso.guarda) {
            sessoes.push_back(aviso.sessao);
            continue;
        }
        for (std::size_t i = 0; i < sessoes.size(); ++i) {
            if (sessoes[i] == aviso.sessao) {
                sessoes.erase(sessoes.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
    for (pid_t s : sessoes)
        termina_sessao(s);
    _exit(0);
}

// Starts the guard, once; false when it cannot be had.
inline bool ha_guarda()
{
    if (escrita_da_guarda >= 0)
        return true;
    int tubo[2];
    if (pipe2(tubo, O_CLOEXEC) != 0)
        return false;
    pid_t guarda = fork();
    if (guarda == 0) {
        close(tubo[1]);
        vigia(tubo[0]);
    }
    close(tubo[0]);
    if (guarda < 0) {
        close(tubo[1]);
        return false;
    }
    escrita_da_guarda = tubo[1];
    processo_da_guarda = guarda;
    return true;
}

inline void avisa_guarda(bool guarda, pid_t sessao)
{
    // Zeroed whole first: the padding after `guarda` goes down the pipe too.
    aviso_a_guarda aviso;
    std::memset(&aviso, 0, sizeof aviso);
    aviso.guarda = guarda;
    aviso.sessao = sessao;
    if (escrita_da_guarda >= 0) {
        while (write(escrita_da_guarda, &aviso, sizeof aviso) < 0 && errno == EINTR) {
        }
    }
}

// For a child just forked that leads a session of its own: the guard is told of the
// session before anything of it can be left behind, and the child lets go of the pipe,
// whose end must come with the test process's own. The child is also bound to end with
// the test process (PR_SET_PDEATHSIG), as a second line should the guard be missing.
inline void sessao_guardada_no_filho()
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    avisa_guarda(true, getpid());
    if (escrita_da_guarda >= 0)
        close(escrita_da_guarda);
    escrita_da_guarda = -1;
}

// In the test process, once a session is ended: the guard forgets it.
inline void sessao_terminada(pid_t sessao)
{
    termina_sessao(sessao);
    avisa_guarda(false, sessao);
}

// Runs `comando` with the shell, in a session of its own that is ended when it returns, and
// gives its wait status as std::system does (-1 when it cannot start).
inline int corre_comando(const std::string& comando)
{
    if (!ha_guarda())
        return -1;
    pid_t filho = fork();
    if (filho == 0) {
        setsid();
        sessao_guardada_no_filho();
        execl("/bin/sh", "sh", "-c", comando.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (filho < 0)
        return -1;
    int estado = -1;
    while (waitpid(filho, &estado, 0) < 0 && errno == EINTR) {
    }
    sessao_terminada(filho);
    return estado;
}

// The processes whose parent is `pai`, from /proc.
inline std::vector<pid_t> filhos_de(pid_t pai)
{
    std::vector<pid_t> filhos;
    DIR* proc = opendir("/proc");
    if (proc == nullptr)
        return filhos;
    while (dirent* e = readdir(proc)) {
        char* fim = nullptr;
        long pid = std::strtol(e->d_name, &fim, 10);
        if (pid <= 0 || *fim != '\0')
            continue;
        char estado[512] = {};
        std::FILE* f = std::fopen(("/proc/" + std::string(e->d_name) + "/stat").c_str(), "r");
        if (f == nullptr)
            continue;
        std::size_t lidos = std::fread(estado, 1, sizeof estado - 1, f);
        std::fclose(f);
        estado[lidos] = '\0';
        // The parent is the second field after the name, which ends at the last ')'.
        const char* nome = std::strrchr(estado, ')');
        long ppid = 0;
        if (nome != nullptr && std::sscanf(nome + 1, " %*c %ld", &ppid) == 1 && ppid == pai)
            filhos.push_back(static_cast<pid_t>(pid));
    }
    closedir(proc);
    return filhos;
}

// The one child of `pai`, once it has one; -1 after a few seconds without one, or with
// more than one.
inline pid_t filho_unico(pid_t pai)
{
    auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        std::vector<pid_t> filhos = filhos_de(pai);
        if (filhos.size() == 1)
            return filhos[0];
        if (filhos.size() > 1 || std::chrono::steady_clock::now() > limite)
            return -1;
        usleep(1000);
    }
}

// Appends to `ecra` what the terminal `mestre` shows within the time given; false when
// nothing came, or when nothing has the terminal open any more.
inline bool le_terminal(int mestre, std::string& ecra, int milissegundos)
{
    if (mestre < 0)
        return false;
    pollfd p{mestre, POLLIN, 0};
    if (poll(&p, 1, milissegundos) <= 0)
        return false;
    char bloco[4096];
    ssize_t n = read(mestre, bloco, sizeof bloco);
    if (n <= 0)
        return false;
    ecra.append(bloco, static_cast<std::size_t>(n));
    return true;
}

// Ends the calling process as a wait status says its child ended: with its exit status, or
// by the same signal.
[[noreturn]] inline void termina_como_o_filho(int estado)
{
    if (WIFSIGNALED(estado)) {
        int sinal = WTERMSIG(estado);
        std::signal(sinal, SIG_DFL);
        sigset_t so_este;
        sigemptyset(&so_este);
        sigaddset(&so_este, sinal);
        sigprocmask(SIG_UNBLOCK, &so_este, nullptr);
        raise(sinal);
    }
    _exit(WIFEXITED(estado) ? WEXITSTATUS(estado) : 1);
}

// Makes the calling process, which leads the terminal's session, a shell with one job: in
// the child it returns, to start the command as a job of its own in the foreground; the
// caller waits for the job and ends as it ends.
inline void corre_como_tarefa()
{
    pid_t tarefa = fork();
    if (tarefa < 0)
        _exit(sem_preparacao);
    pid_t grupo = tarefa == 0 ? getpid() : tarefa;
    // Both sides put the job in its group and give it the terminal, as a shell does, so
    // that the job never reads the terminal from the background, whichever runs first.
    // The job asks from the background: the stop that this would bring is held meanwhile.
    setpgid(grupo, grupo);
    sigset_t paragem;
    sigemptyset(&paragem);
    sigaddset(&paragem, SIGTTOU);
    sigset_t antes;
    sigprocmask(SIG_BLOCK, &paragem, &antes);
    tcsetpgrp(STDIN_FILENO, grupo);
    sigprocmask(SIG_SETMASK, &antes, nullptr);
    if (tarefa == 0)
        return;
    int estado = 0;
    while (waitpid(tarefa, &estado, 0) < 0) {
        if (errno != EINTR)
            _exit(sem_preparacao);
    }
    termina_como_o_filho(estado);
}

class terminal {
public:
    explicit terminal(const arranque& a)
    {
        int tubo[2] = {-1, -1};
        if (!ha_guarda() || (a.por_tubo && pipe(tubo) != 0))
            return;
        filho_ = forkpty(&mestre_, nullptr, nullptr, nullptr);
        if (filho_ == 0) {
            sessao_guardada_no_filho();
            // Every signal in its default action and none held, as a new terminal's shell
            // starts, whatever the test's runner inherited (a run under nohup ignores
            // SIGHUP).
            for (int sinal = 1; sinal < NSIG; ++sinal)
                std::signal(sinal, SIG_DFL);
            sigset_t nenhum;
            sigemptyset(&nenhum);
            sigprocmask(SIG_SETMASK, &nenhum, nullptr);
            // No core file from a test that quits a program, unless the test asks for one.
            rlimit core{};
            getrlimit(RLIMIT_CORE, &core);
            core.rlim_cur = 0;
            setrlimit(RLIMIT_CORE, &core);
            if (a.como_tarefa)
                corre_como_tarefa();
            if (a.por_tubo) {
                dup2(tubo[0], 0);
                close(tubo[0]);
                close(tubo[1]);
            }
            if (!a.local.empty())
                setenv("LC_ALL", a.local.c_str(), 1);
            if (a.sem_bloqueio) {
                fcntl(0, F_SETFL, fcntl(0, F_GETFL) | O_NONBLOCK);
                fcntl(1, F_SETFL, fcntl(1, F_GETFL) | O_NONBLOCK);
            }
            if (!a.avisos.empty()) {
                int fd = open(a.avisos.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                dup2(fd, 2);
                close(fd);
            }
            if (a.prepara && !a.prepara())
                _exit(sem_preparacao);
            std::vector<char*> argv;
            for (const std::string& s : a.comando)
                argv.push_back(const_cast<char*>(s.c_str()));
            argv.push_back(nullptr);
            if (!a.nome.empty())
                argv[0] = const_cast<char*>(a.nome.c_str());
            execv(a.comando[0].c_str(), argv.data());
            _exit(127);
        }
        // Set here, before anything is typed, so that no answer typed at once is echoed.
        if (!a.eco && filho_ > 0) {
            termios t{};
            tcgetattr(mestre_, &t);
            t.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            tcsetattr(mestre_, TCSANOW, &t);
        }
        if (a.por_tubo) {
            close(tubo[0]);
            respostas_ = tubo[1];
        } else {
            respostas_ = mestre_;
        }
    }
    ~terminal()
    {
        if (filho_ > 0) {
            sessao_terminada(filho_);
            if (!terminou_)
                waitpid(filho_, nullptr, 0);
        }
        if (respostas_ >= 0 && respostas_ != mestre_)
            close(respostas_);
        fecha();
    }
    terminal(const terminal&) = delete;
    terminal& operator=(const terminal&) = delete;

    bool iniciou() const { return filho_ > 0 && mestre_ >= 0; }
    // The process started, which leads the terminal's session: every process that the
    // test runs on this terminal is in that session, and no other process is.
    pid_t processo() const { return filho_; }
    // The command, started as a job (`como_tarefa`); -1 when it has not started within a
    // few seconds.
    pid_t tarefa() const { return filho_unico(filho_); }

    // Sends `sinal` to the process `pid`, or to the process group -`pid`, once it has
    // checked that the process, or the group's leader, is in this terminal's session:
    // never to a process that the test did not start.
    void sinaliza(pid_t pid, int sinal) const
    {
        pid_t p = pid < 0 ? -pid : pid;
        ASSERT_GT(p, 1);
        ASSERT_EQ(getsid(p), filho_) << p << " is not in the terminal's session";
        if (pid < 0) {
            ASSERT_EQ(getpgid(p), p) << p << " leads no process group";
        }
        ASSERT_EQ(kill(pid, sinal), 0);
    }

    // Waits until the screen, from the start, ends with `fim`; false after a few seconds.
    bool espera(const std::string& fim)
    {
        return espera_que([&] {
            return ecra_.size() >= fim.size() &&
                   ecra_.compare(ecra_.size() - fim.size(), fim.size(), fim) == 0;
        });
    }

    // Waits until `texto` shows after what an earlier call found; false after a few
    // seconds.
    bool espera_ver(const std::string& texto)
    {
        return espera_que([&] {
            std::size_t onde = ecra_.find(texto, visto_);
            if (onde == std::string::npos)
                return false;
            visto_ = onde + texto.size();
            return true;
        });
    }

    // Waits a moment and tells whether the program wrote anything new.
    bool calado(int milissegundos)
    {
        std::size_t antes = ecra_.size();
        le_ecra(milissegundos);
        return ecra_.size() == antes;
    }

    void escreve(const std::string& texto)
    {
        ASSERT_EQ(write(respostas_, texto.data(), texto.size()), static_cast<ssize_t>(texto.size()));
    }

    // Reads the rest of the screen and gives the wait status of the program; -1 when it
    // has not ended within a few seconds more.
    int termina()
    {
        while (le_ecra(10000)) {
        }
        auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            int estado = -1;
            pid_t p = waitpid(filho_, &estado, WNOHANG);
            if (p == filho_) {
                terminou_ = true;
                return estado;
            }
            if (p < 0 || std::chrono::steady_clock::now() > limite)
                return -1;
            usleep(10000);
        }
    }

    // Closes the terminal, as closing its window does.
    void fecha()
    {
        if (mestre_ >= 0)
            close(mestre_);
        if (respostas_ == mestre_)
            respostas_ = -1;
        mestre_ = -1;
    }

    const std::string& ecra() const { return ecra_; }

private:
    template <class condicao>
    bool espera_que(condicao feito)
    {
        auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!feito()) {
            auto falta = std::chrono::duration_cast<std::chrono::milliseconds>(
                limite - std::chrono::steady_clock::now());
            if (falta.count() <= 0 || !le_ecra(static_cast<int>(falta.count())))
                return false;
        }
        return true;
    }

    // Takes what the program wrote within the time given; false when nothing came, or
    // when nothing has the terminal open any more.
    bool le_ecra(int milissegundos) { return le_terminal(mestre_, ecra_, milissegundos); }

    int mestre_ = -1;
    int respostas_ = -1;
    pid_t filho_ = -1;
    bool terminou_ = false;
    std::string ecra_;
    std::size_t visto_ = 0;
};
